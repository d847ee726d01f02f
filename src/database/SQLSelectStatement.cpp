/*
 * Gives back what a parsed SELECT and the filter trees made for engines hold, and compares names.
 * Both tree walks keep their pending nodes in a vector, so a chain of thousands of ANDs costs heap
 * and not call stack.
 */
#include "database/SQLSelectStatement.h"

#include "kernel/strings/ExportedStrings.h"

namespace kq {

SQLStatement::~SQLStatement() {
  SQLFreeConditions(where);
  for (SQLFromEntry& entry : from) {
    if (entry.cursor) RuntimeUnlockObject(&entry.cursor->header);
    if (entry.database) RuntimeUnlockObject(&entry.database->header);
  }
}

void SQLFreeConditions(SQLCondition* tree) {
  std::vector<SQLCondition*> pending{tree};
  while (!pending.empty()) {
    SQLCondition* node = pending.back();
    pending.pop_back();
    // Missing children are pushed as well and dropped here, which also makes a null tree a no-op.
    if (!node) continue;
    pending.push_back(node->left);
    pending.push_back(node->right);
    delete node;
  }
}

void SQLFreeFilterTree(SQLFilterNode* tree) {
  std::vector<SQLFilterNode*> pending{tree};
  while (!pending.empty()) {
    SQLFilterNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    pending.push_back(node->left);
    pending.push_back(node->right);
    RuntimeUnlockString(node->column);
    RuntimeUnlockString(node->value);
    delete node;
  }
}

bool SQLSameName(const std::string& a, const std::string& b) {
  return CompareBytesNoCase(reinterpret_cast<const uint8_t*>(a.data()), a.size(),
                            reinterpret_cast<const uint8_t*>(b.data()), b.size()) == 0;
}

}  // namespace kq
