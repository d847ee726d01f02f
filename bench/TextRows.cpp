// The edit pane against a GtkTextView.
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "files/FolderItemImpUnix.h"
#include "ui/Window.h"
#include "text/EditControlGTK.h"
#include "text/EditField.h"

#include "BenchRow.h"

namespace kqbench {
namespace {

// The edit pane against a GtkTextView in the same window (the pop-up rows'
// window, shown once), its buffer doing the same work directly. Each trial
// makes its own pane or view and closes it after the clock.

const kq::Rect kEditBounds{0, 0, 200, 300};

// `styled` picks the creating call; the arguments are the same for both. The caller owns the pane
// and has to Close it, which ClosingPane, DocumentArea or the row's own closure does.
kq::EditControlGTK* NewEditPane(bool styled) {
  const kq::TextStyle style{kq::StringFromLiteral("System"), 0, 0, 0, 0, 12.0f};
  kq::EditControl* pane = styled ? kq::EditControlCreateMultiline(nullptr, SharedBenchWindow(), 0, kEditBounds, true, style,
                                                                   true, false)
                                 : kq::EditControlCreateMultiline2(nullptr, SharedBenchWindow(), 0, kEditBounds, true, style,
                                                                   true, false);
  // Drops the reference made for the style above, once the creating call has used it.
  kq::StringRelease(style.fontName);
  gtk_widget_show(pane->GetWidget());
  return kq::AsEditControlGTK(pane);
}

// A shown GtkTextView, wrapped as the pane's is, with the pane's bold tag and a red one.
struct PeerView {
  // The outermost widget, and the one to destroy: the view inside goes with it, and so does the
  // view's hold on the buffer.
  GtkWidget* scrolled;
  // Borrowed from the view, as the tags are from the buffer's tag table, so none of them is
  // unreferenced here or usable after `scrolled` is destroyed.
  GtkTextBuffer* buffer;
  GtkTextTag* bold;
  GtkTextTag* red;
};

PeerView NewPeerView() {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_fixed_put(SharedBenchWindow()->GetContentFixed(), scrolled, kEditBounds.left, kEditBounds.top);
  gtk_widget_set_size_request(scrolled, kEditBounds.right - kEditBounds.left, kEditBounds.bottom - kEditBounds.top);
  gtk_widget_show_all(scrolled);
  // The view makes its buffer on first request and keeps the reference.
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  GtkTextTag* bold = gtk_text_buffer_create_tag(buffer, "bold", "weight", PANGO_WEIGHT_BOLD, nullptr);
  GtkTextTag* red = gtk_text_buffer_create_tag(buffer, "red", "foreground", "#FF0000", nullptr);
  return {scrolled, buffer, bold, red};
}

// After the clock: the trial's result, then the pane or the view goes.
std::function<uint64_t()> ClosingPane(kq::EditControlGTK* pane, std::function<uint64_t()> result) {
  // The result is computed first because it may read the pane's buffer, which must not be touched
  // after Close.
  return [=] {
    const uint64_t value = result();
    pane->Close();
    return value;
  };
}

std::function<uint64_t()> ClosingPeer(const PeerView& peer, std::function<uint64_t()> result) {
  // Same order as for the pane: the buffer is still readable while `result` runs, and goes with
  // the widget afterwards.
  return [=] {
    const uint64_t value = result();
    gtk_widget_destroy(peer.scrolled);
    return value;
  };
}

void InsertAtEnd(GtkTextBuffer* buffer, const std::string& text) {
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(buffer, &end);
  // The length is given in bytes, not characters, and the bytes must be valid UTF-8.
  gtk_text_buffer_insert(buffer, &end, text.data(), static_cast<gint>(text.size()));
}

uint64_t FoldBuffer(GtkTextBuffer* buffer) {
  GtkTextIter first, last;
  gtk_text_buffer_get_bounds(buffer, &first, &last);
  // Returns a newly allocated UTF-8 copy, hence the g_free below. Folding the text itself lets
  // both sides be held to the same hash when their contents match.
  gchar* text = gtk_text_buffer_get_text(buffer, &first, &last, FALSE);
  const uint64_t hash = Fold(text, std::strlen(text));
  g_free(text);
  return hash;
}

// Positions where some tag toggles, the start not counted.
uint64_t ToggleCount(GtkTextBuffer* buffer) {
  // Two tags that toggle at one position count once. For the peer, 20 runs of four characters give
  // toggles at 4, 8, and so on up to 80, so 20; the one at 0 is where the walk begins. A toggle at
  // the very end is left out by the loop's second test.
  uint64_t count = 0;
  GtkTextIter iter;
  gtk_text_buffer_get_start_iter(buffer, &iter);
  while (gtk_text_iter_forward_to_tag_toggle(&iter, nullptr) && !gtk_text_iter_is_end(&iter)) ++count;
  return count;
}

// Appends whole lines until the size is reached, so the text may run over by less than one line
// and a multi-byte character is not cut. `line` must not be empty, or the loop would not end.
std::string TextOfBytes(int bytes, const char* line) {
  std::string text;
  while (static_cast<int>(text.size()) < bytes) text += line;
  return text;
}

std::string EditPaneText(int bytes) {
  // 57 bytes but 54 characters, as the two accented or symbol characters take 2 and 3 bytes. A
  // request for 4096 bytes gives 72 lines, 4104 bytes. Offsets into the pane and the buffer count
  // characters, so byte sizes must not be used as offsets here.
  return TextOfBytes(bytes, "A line of text for the edit pane, with \xC3\xA9 and \xE2\x82\xAC in it.\n");
}

Row EditInsertRow() {
  Side ours = [](int kilobytes) {
    // The size is in kilobytes. The string is converted before the clock and kept alive by the
    // closure that inserts it.
    auto text = std::make_shared<Text>(EditPaneText(kilobytes * 1024), kq::kEncodingUTF8);
    kq::EditControlGTK* pane = NewEditPane(true);
    return Trial{[=] { pane->InsertText(text->s); },
                 ClosingPane(pane, [=] { return FoldBuffer(pane->Buffer()); })};
  };
  Side theirs = [](int kilobytes) {
    auto text = std::make_shared<std::string>(EditPaneText(kilobytes * 1024));
    PeerView peer = NewPeerView();
    // The buffer is still empty, so the cursor is at its start and the text lands as it does in
    // the pane.
    return Trial{[=] { gtk_text_buffer_insert_at_cursor(peer.buffer, text->data(), static_cast<gint>(text->size())); },
                 ClosingPeer(peer, [=] { return FoldBuffer(peer.buffer); })};
  };
  return {"Edit pane: KB inserted into a styled TextArea", "gtk_text_buffer_insert, shown", 1.5, 12, 1024, 4, ours,
          theirs};
}

// Runs of four characters, bold and red by turns, from the start of a text
// twice as long as they reach.
constexpr int kRunLength = 4;

// Run i covers the characters from 4i up to 4i + 4: bold for 0 to 3, red for 4 to 7, bold again
// for 8 to 11. The runs touch but don't overlap, so neighbours differ in style and can't merge
// into one.
void ApplyRuns(kq::EditControlGTK* pane, int runs) {
  for (int i = 0; i < runs; ++i) {
    if (i % 2) {
      pane->SetColor(i * kRunLength, kRunLength, 0xFF0000);
    } else {
      pane->SetRangeBold(i * kRunLength, kRunLength, true);
    }
  }
}

void ApplyRuns(const PeerView& peer, int runs) {
  for (int i = 0; i < runs; ++i) {
    GtkTextIter first, last;
    gtk_text_buffer_get_iter_at_offset(peer.buffer, &first, i * kRunLength);
    // The end is exclusive, so it is also the start of the next run; the pane's calls take a
    // length instead.
    gtk_text_buffer_get_iter_at_offset(peer.buffer, &last, (i + 1) * kRunLength);
    gtk_text_buffer_apply_tag(peer.buffer, i % 2 ? peer.red : peer.bold, &first, &last);
  }
}

kq::EditControlGTK* PaneWithText(int runs) {
  kq::EditControlGTK* pane = NewEditPane(true);
  // Twice the reach of the runs, in bytes. For 20 runs that is 160 bytes, rounded up to three
  // lines of 162 characters in total, while the runs stop at character 80. The plain tail keeps
  // the last run's end away from the end of the text.
  Text text(EditPaneText(runs * kRunLength * 2), kq::kEncodingUTF8);
  pane->SetText(text.s);
  return pane;
}

PeerView PeerWithText(int runs) {
  PeerView peer = NewPeerView();
  InsertAtEnd(peer.buffer, EditPaneText(runs * kRunLength * 2));
  return peer;
}

Row EditRunsRow() {
  Side ours = [](int runs) {
    kq::EditControlGTK* pane = PaneWithText(runs);
    // The text is already in place, so only the styling is timed; counting the toggles waits until
    // the pane is closed.
    return Trial{[=] { ApplyRuns(pane, runs); },
                 ClosingPane(pane, [=] { return ToggleCount(pane->Buffer()); })};
  };
  Side theirs = [](int runs) {
    PeerView peer = PeerWithText(runs);
    return Trial{[=] { ApplyRuns(peer, runs); },
                 ClosingPeer(peer, [=] { return ToggleCount(peer.buffer); })};
  };
  return {"Edit pane: bold and colour runs applied", "gtk_text_buffer_apply_tag, shown", 2.0, 12, 10000, 20, ours,
          theirs};
}

// Whether two tag lists hold the same tags in the same order.
bool SameTags(const GSList* a, const GSList* b) {
  // Compares the tag pointers, not their properties. GTK lists an iterator's tags by ascending
  // priority, so the same set of tags comes in the same order.
  for (; a && b; a = a->next, b = b->next) {
    if (a->data != b->data) return false;
  }
  // Both lists must run out together, otherwise one is merely the beginning of the other. Two
  // empty lists are equal, which is the case of two untagged stretches.
  return !a && !b;
}

// Runs counted, and bold ones in the high word.
uint64_t RunTally(uint64_t runs, uint64_t bold) { return runs + (bold << 32); }

Row EditStyleRunsRow() {
  Side ours = [](int runs) {
    kq::EditControlGTK* pane = PaneWithText(runs);
    // The styling is part of the setup here; what is timed is reading the runs back.
    ApplyRuns(pane, runs);
    auto tally = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   const int32_t count = pane->RunCount();
                   uint64_t bold = 0;
                   for (int32_t i = 0; i < count; ++i) {
                     kq::StyleRunObject* run = pane->Run(i);
                     bold += run->bold;
                     // Run hands over a reference to the object, so it is given back once its bold
                     // flag has been read, within the timed work.
                     kq::RuntimeUnlockObject(&run->header);
                   }
                   *tally = RunTally(count, bold);
                 },
                 ClosingPane(pane, [=] { return *tally; })};
  };
  Side theirs = [](int runs) {
    PeerView peer = PeerWithText(runs);
    ApplyRuns(peer, runs);
    auto tally = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   uint64_t count = 0, bold = 0;
                   GSList* previous = nullptr;
                   GtkTextIter iter;
                   gtk_text_buffer_get_start_iter(peer.buffer, &iter);
                   // The body runs before the first move, so the stretch at offset 0 is counted
                   // even though the walk reports no toggle there. With 20 runs the tally is 21
                   // stretches, the plain tail included, of which 10 are bold.
                   do {
                     GSList* tags = gtk_text_iter_get_tags(&iter);
                     // The count test covers the first stretch: if it has no tags its list is
                     // null, just like the initial `previous`, and it would be taken for a repeat.
                     const bool same = count > 0 && SameTags(tags, previous);
                     // Freed only after the comparison above has read it. This frees the list's
                     // links; the tags belong to the buffer.
                     g_slist_free(previous);
                     previous = tags;
                     // In a do-while loop this goes on to the condition, so the iterator still
                     // advances.
                     if (same) continue;
                     ++count;
                     bold += g_slist_find(tags, peer.bold) != nullptr;
                   } while (gtk_text_iter_forward_to_tag_toggle(&iter, nullptr) && !gtk_text_iter_is_end(&iter));
                   // The list of the last stretch, which no later pass frees.
                   g_slist_free(previous);
                   *tally = RunTally(count, bold);
                 },
                 ClosingPeer(peer, [=] { return *tally; })};
  };
  return {"Edit pane: those runs read as StyleRuns", "walking the tag toggles", 3.0, 12, 10000, 20, ours, theirs};
}

// Style data's bold records: flags, a length and name with 0x08, three
// colour bytes with 0x10, a size.
uint64_t BoldRecords(kq::TULOstring data) {
  const uint8_t* bytes = kq::StringBytes(&data);
  const uint32_t size = kq::StringLength(data);
  uint64_t bold = 0;
  // Records vary in length, so the body moves p itself. A record with flags 0x19 and a six-byte
  // name takes 1 + 7 + 3 + 1 = 12 bytes; one with flags 0x01 takes 2.
  for (uint32_t p = 0; p < size;) {
    const uint8_t flags = bytes[p++];
    bold += flags & 0x01;
    // The length byte does not count itself, hence the extra 1.
    if (flags & 0x08) p += 1 + bytes[p];
    if (flags & 0x10) p += 3;
    // Steps over the size byte that ends the record, so p is at the next record's flags.
    ++p;
  }
  return bold;
}

// The first 13 characters of each 26 are bold and the other 13 are plain, so bold and plain runs
// alternate through the text.
constexpr int kBoldEvery = 26;
constexpr int kBoldLength = 13;

std::string StyleDataText(int bytes) {
  // ASCII only, 60 bytes to the line, so a byte count is also a character count. The loops in
  // StyleDataRow rely on this when they use text.size() as the limit for character offsets.
  return TextOfBytes(bytes, "Styled text, in lines of about sixty characters like prose.\n");
}

Row StyleDataRow() {
  Side ours = [](int bytes) {
    kq::EditControlGTK* pane = NewEditPane(true);
    const std::string text = StyleDataText(bytes);
    Text hundred(text, kq::kEncodingUTF8);
    pane->SetText(hundred.s);
    // Styled before the clock; the timed part starts at GetStyleData.
    for (int i = 0; i < static_cast<int>(text.size()); i += kBoldEvery) pane->SetRangeBold(i, kBoldLength, true);
    auto bold = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   kq::TULOstring data = pane->GetStyleData();
                   *bold = BoldRecords(data);
                   // The data string belongs to the caller, and BoldRecords has finished with its
                   // bytes by now.
                   kq::StringRelease(data);
                 },
                 ClosingPane(pane, [=] { return *bold; })};
  };
  Side theirs = [](int bytes) {
    PeerView peer = NewPeerView();
    const std::string text = StyleDataText(bytes);
    InsertAtEnd(peer.buffer, text);
    for (int i = 0; i < static_cast<int>(text.size()); i += kBoldEvery) {
      GtkTextIter first, last;
      gtk_text_buffer_get_iter_at_offset(peer.buffer, &first, i);
      // GTK takes an offset past the end as the end. A 200-byte request gives 240 characters,
      // where the last run starts at 234 and has 6 characters instead of 13.
      gtk_text_buffer_get_iter_at_offset(peer.buffer, &last, i + kBoldLength);
      gtk_text_buffer_apply_tag(peer.buffer, peer.bold, &first, &last);
    }
    auto bold = std::make_shared<uint64_t>(0);
    return Trial{[=] {
                   GtkTextIter iter;
                   gtk_text_buffer_get_start_iter(peer.buffer, &iter);
                   // Asks for the tags at each character rather than jumping between toggles, so
                   // the cost grows with the length of the text and not with the number of runs.
                   for (; !gtk_text_iter_is_end(&iter); gtk_text_iter_forward_char(&iter)) {
                     GSList* tags = gtk_text_iter_get_tags(&iter);
                     *bold += g_slist_find(tags, peer.bold) != nullptr;
                     g_slist_free(tags);
                   }
                 },
                 ClosingPeer(peer, [=] { return *bold; })};
  };
  return {"Edit pane: TextStyleData of a text of n bytes", "reading each character's tags", 3.0, 12, 100000, 200, ours,
          theirs};
}

// A log keeps its last characters: each line goes at the end, and the
// oldest characters go once the text would pass the limit.
constexpr int32_t kLogLimit = 20000;

std::string LogLine(int i) { return "Log line " + std::to_string(i) + ": something happened here.\n"; }

Row AppendTextRow() {
  Side ours = [](int lines) {
    auto field = std::make_shared<kq::EditFieldObject>();
    kq::EditControlGTK* pane = NewEditPane(false);
    // The field is made by hand rather than by the runtime, so the pane and the limit are set here
    // before editAppendText is given it.
    field->control.pane = pane;
    field->limitText = kLogLimit;
    auto texts = std::make_shared<std::vector<kq::TULOstring>>();
    for (int i = 0; i < lines; ++i) texts->push_back(kq::StringFromLiteral(LogLine(i).c_str()));
    // The closure holds the field and the strings, so both outlive this function and are there
    // when the clock starts.
    return Trial{[field, texts] {
                   auto* control = reinterpret_cast<kq::RuntimeObjectHeader*>(field.get());
                   for (kq::TULOstring text : *texts) kq::editAppendText(control, text);
                 },
                 [=] {
                   // Not left to ClosingPane because the strings have to be released as well: hash
                   // first, while the buffer exists, then the pane, then the strings.
                   const uint64_t hash = FoldBuffer(pane->Buffer());
                   pane->Close();
                   for (kq::TULOstring text : *texts) kq::StringRelease(text);
                   return hash;
                 }};
  };
  Side theirs = [](int lines) {
    PeerView peer = NewPeerView();
    auto texts = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < lines; ++i) texts->push_back(LogLine(i));
    return Trial{[=] {
                   for (const std::string& text : *texts) {
                     InsertAtEnd(peer.buffer, text);
                     const gint excess = gtk_text_buffer_get_char_count(peer.buffer) - kLogLimit;
                     if (excess <= 0) continue;
                     GtkTextIter first, last;
                     gtk_text_buffer_get_start_iter(peer.buffer, &first);
                     gtk_text_buffer_get_iter_at_offset(peer.buffer, &last, excess);
                     gtk_text_buffer_delete(peer.buffer, &first, &last);
                   }
                 },
                 ClosingPeer(peer, [=] { return FoldBuffer(peer.buffer); })};
  };
  return {"AppendText: lines to a LimitText log", "insert at the end, drop the oldest", 2.0, 12, 10000, 50, ours,
          theirs};
}

// A 10 MB document into a TextArea and out of it, against a plain GTK 2
// program in a process of its own doing the same with GtkTextBuffer's calls.

constexpr int kDocumentBytes = 10 << 20;

// The work on one side: its seconds and what both sides must agree on.
struct Measured {
  double seconds;
  // The length of the text or the size of the saved file, depending on the mode; the type matches
  // the %lu that reads the peer's output.
  unsigned long result;
};

// Runs the peer once and reads two numbers from its output, its seconds and its result. The peer
// supplies the time itself, so starting the process is not counted in what is read here.
Measured PeerDocumentWork(const char* mode, const std::string& path) {
  const std::string command = std::string(KQRT_TEXT_DOCUMENT_PEER) + " " + mode + " '" + path + "'";
  FILE* peer = popen(command.c_str(), "r");
  Measured measured{0, 0};
  // Both numbers must be read. If the second is missing the result stays 0, which the caller sees
  // as a disagreement with a document that isn't empty.
  if (!peer || std::fscanf(peer, "%lf %lu", &measured.seconds, &measured.result) != 2) {
    std::printf("the text document peer failed\n");
  }
  // Closed after a failed read too, as pclose also waits for the child to end.
  if (peer) pclose(peer);
  return measured;
}

unsigned long FileSize(const std::string& path) {
  struct stat status {};
  // A file that can't be examined counts as size 0.
  return stat(path.c_str(), &status) == 0 ? static_cast<unsigned long>(status.st_size) : 0;
}

std::unique_ptr<kq::FolderItemImp> DocumentItem(const std::string& path) {
  return std::unique_ptr<kq::FolderItemImp>(kq::FolderItemImpUnix::WithExactPath(path));
}

// The TextArea as compiled code reaches it: a field whose pane is a styled
// multi-line edit pane, its text set beforehand unless `text` is nil.
struct DocumentArea {
  kq::EditFieldObject field{};
  kq::EditControlGTK* pane;
  // The pane is made first and then linked to the field, since editTextSetter is given only the
  // field and has to find the pane through it.
  explicit DocumentArea(kq::TULOstring text) : pane(NewEditPane(true)) {
    field.control.pane = pane;
    field.multiLine = 1;
    if (text) kq::editTextSetter(Control(), 0, text);
  }
  ~DocumentArea() {
    // The pane goes first, then the string the field holds.
    pane->Close();
    kq::StringRelease(field.text);
  }
  kq::RuntimeObjectHeader* Control() { return reinterpret_cast<kq::RuntimeObjectHeader*>(&field); }
};

Measured OurDocumentWork(const char* mode, const std::string& path, kq::TULOstring document) {
  // "set" and "open" bring the text in and so start from an empty pane; "get" and "save" need the
  // document there before the clock starts.
  const bool setting = std::strcmp(mode, "set") == 0 || std::strcmp(mode, "open") == 0;
  DocumentArea area(setting ? nullptr : document);
  Measured measured{0, 0};
  if (std::strcmp(mode, "set") == 0) {
    measured.seconds = Seconds([&] { kq::editTextSetter(area.Control(), 0, document); });
  } else if (std::strcmp(mode, "open") == 0) {
    // Made outside the timed call, so the clock covers the opening alone.
    auto item = DocumentItem(path);
    measured.seconds = Seconds([&] {
      if (!area.pane->OpenFile(item.get())) std::printf("OpenFile failed\n");
    });
  } else if (std::strcmp(mode, "get") == 0) {
    kq::TULOstring text = nullptr;
    measured.seconds = Seconds([&] { text = kq::editTextGetter(area.Control(), 0); });
    // Measured and released after the clock. This branch returns early because its result comes
    // from the string and not from the pane.
    measured.result = kq::StringLength(text);
    kq::StringRelease(text);
    return measured;
  } else {
    // Reached for any mode other than the three above. The copy goes to a name of its own so that
    // the source document stays as it is for later runs to read.
    const std::string saved = path + ".saved";
    auto item = DocumentItem(saved);
    measured.seconds = Seconds([&] {
      if (!area.pane->SaveFile(item.get(), false)) std::printf("SaveFile failed\n");
    });
    measured.result = FileSize(saved);
    return measured;
  }
  // For "set" and "open", the length of what has arrived in the pane.
  measured.result = static_cast<unsigned long>(area.pane->TextLength());
  return measured;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it picks the upper
// of the middle two: index 2 of four values. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

// Returns whether the document could be written and both sides agreed on each result. Speed has no
// say in it: a ratio over the goal is printed and nothing more.
bool RunTextDocumentBenchmarks(const Options& options) {
  const struct Work {
    const char* title;
    const char* mode;
    const char* peer;
  } works[] = {
      {"TextArea: Text of a 10 MB document set", "set", "gtk_text_buffer_set_text"},
      {"TextArea: OpenFile of a 10 MB document", "open", "fread, gtk_text_buffer_set_text"},
      {"TextArea: Text of a 10 MB document read", "get", "gtk_text_buffer_get_text"},
      {"TextArea: SaveFile of a 10 MB document", "save", "gtk_text_buffer_get_text, fwrite"},
  };
  // A writable array, because mkstemp replaces the six X characters in place with the name it has
  // chosen.
  char pattern[] = "/tmp/kqrt-bench-document-XXXXXX";
  const int descriptor = mkstemp(pattern);
  if (descriptor < 0) return false;
  const std::string path = pattern;
  const std::string bytes = EditPaneText(kDocumentBytes);
  // A short write counts as failure: the loop below then skips all the work, the files are still
  // removed and the function returns false.
  const bool written = write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(descriptor);
  Text document(bytes, kq::kEncodingUTF8);
  bool agreed = written;
  for (const Work& work : works) {
    if (!written || !Selected(work.title, options)) continue;
    std::vector<double> ours, theirs;
    for (int run = 0; run < options.runs; ++run) {
      // The two sides take turns within each run, so a slow spell of the machine is more likely to
      // touch both than one.
      const Measured our = OurDocumentWork(work.mode, path, document.s);
      const Measured their = PeerDocumentWork(work.mode, path);
      if (our.result != their.result) {
        std::printf("%s: kqrt gave %lu, the peer %lu\n", work.title, our.result, their.result);
        // A mismatch decides the return value but doesn't stop the runs, and the times are still
        // kept for the medians.
        agreed = false;
      }
      ours.push_back(our.seconds);
      theirs.push_back(their.seconds);
    }
    Report(work.title, Median(ours), work.peer, Median(theirs));
    std::printf("%-44s %9.2f (goal: at most 1.5)\n", "  median ratio", Median(ours) / Median(theirs));
  }
  std::remove(path.c_str());
  // Exists only if the save work ran; otherwise the removal fails, and that result is ignored.
  std::remove((path + ".saved").c_str());
  return agreed;
}

// These rows work at varying sizes in this process. The 10 MB document has a function of its own
// because its peer is a separate program.
std::vector<Row> TextRows() {
  std::vector<Row> rows;
  rows.push_back(EditInsertRow());
  rows.push_back(EditRunsRow());
  rows.push_back(EditStyleRunsRow());
  rows.push_back(StyleDataRow());
  rows.push_back(AppendTextRow());
  return rows;
}

}  // namespace kqbench
