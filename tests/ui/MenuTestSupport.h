// Menu items for tests: MenuItem and MenuBar objects as compiled code makes
// them, their events given C handlers, and an application object with menu
// handlers. Every menu has GTK widgets, so the fixture needs a display.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "support/OwnEventTable.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/Menu.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/XMenuGTK.h"

namespace kq::test {

// Owns one reference to an object.
struct OwnedObject {
  RuntimeObjectHeader* object = nullptr;
  OwnedObject() = default;
  explicit OwnedObject(RuntimeObjectHeader* taken) : object(taken) {}
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;
  ~OwnedObject() { RuntimeUnlockObject(object); }
  RuntimeObjectHeader* get() const { return object; }
};

inline RuntimeObjectHeader* NewMenuItem(const std::string& text = "", const std::string& name = "") {
  RuntimeObjectHeader* item = ObjectDefinitionNewInstance(MenuItemClassDefinition());
  OwnedString textString(MakeString(text));
  OwnedString nameString(MakeString(name));
  MenuOf(item)->SetText(textString.s);
  MenuOf(item)->SetName(nameString.s);
  return item;
}

inline RuntimeObjectHeader* NewMenuBar() { return ObjectDefinitionNewInstance(MenuBarClassDefinition()); }

inline XMenuGTK* ModelOf(RuntimeObjectHeader* item) { return XMenuOf(MenuOf(item)); }

inline std::string NameOf(RuntimeObjectHeader* item) { return BytesOf(MenuOf(item)->mName); }

inline void SetActionHandler(RuntimeObjectHeader* item, void* handler) {
  SetOwnEventHandler(item, MenuItemActionHook()->eventNumber, handler);
}

inline void SetEnableMenuHandler(RuntimeObjectHeader* item, void* handler) {
  SetOwnEventHandler(item, MenuItemEnableMenuHook()->eventNumber, handler);
}

// What handlers saw, in order.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A GTK display, and an application object in the kernel's slot for the
// test's length; no exception raised by a test escapes to the assertion.
class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    Calls().clear();
    application_ = ObjectDefinitionNewInstance(ApplicationClassDefinition());
    RuntimeSetApplicationObject(application_);
  }
  void TearDown() override {
    if (!application_) return;
    RuntimeSetApplicationObject(nullptr);
    RuntimeUnlockObject(application_);
  }

  void AddApplicationHandler(const char* name, void* handler) {
    OwnedString key(MakeString(name));
    ApplicationAddMenuHandler(application_, key.s, handler);
  }

  RuntimeObjectHeader* application_ = nullptr;
  RecordRaises raises_;
};

}  // namespace kq::test
