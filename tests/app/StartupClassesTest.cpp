// The classes start-up files by name, each found under its name.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

// Every class of the class library, in the order start-up files them.
const char* const kClassNames[] = {
    "NetworkInterface", "_QuicktimeInstallStatus", "_SystemClass", "Readable", "Writeable", "_Pollable",
    "ConsoleApplication", "StandardInputStream", "StandardOutputStream", "ServiceApplication", "Thread",
    "Semaphore", "CriticalSection", "Mutex", "Date", "Database", "DatabaseCursor", "DatabaseCursorField",
    "RecordSet", "DatabaseField", "DatabaseRecord", "ScrollableCursor", "StringProvider", "StringInterface",
    "BooleanProvider", "actionNotificationReceiver", "actionSource", "DataAvailableProvider",
    "dataNotificationReceiver", "dataNotifier", "listSelectionNotificationReceiver", "listSelectionNotifier",
    "bindingInterface", "bindingPartInterface", "listDataNotificationReceiver", "listDataNotifier",
    "tupleInterface", "listDataProvider", "ListInterface", "enablingBinder", "actionBinder", "stringBinder",
    "listBinder", "MemoryBlock", "Variant", "Dictionary", "VirtualVolume", "TextInputStream",
    "TextOutputStream", "BinaryStream", "ResourceFork", "KeyChain", "KeyChainItem", "Random", "EndOfLine",
    "_Keyboard", "FolderItem", "Permissions", "TextEncoding", "TextConverter", "ObjectCursor", "_Blowfish",
    "StyledText", "StyleRun", "Paragraph", "Range", "RuntimeException", "NilObjectException",
    "NoOpenTransportException", "RegistryAccessErrorException", "ServiceNotAvailableException",
    "IllegalCastException", "InvalidParentException", "StackOverflowException", "TypeMismatchException",
    "OutOfBoundsException", "OutOfMemoryException", "KeyNotFoundException", "EndException",
    "UnsupportedFormatException", "KeyChainException", "OLEException", "FunctionNotFoundException",
    "IllegalLockingException", "ThreadAlreadyRunningException", "ThreadEndException", "ObjCException",
    "Network", "_Cursors", "Object2D", "RectShape", "RoundRectShape", "OvalShape", "ArcShape", "PixmapShape",
    "StringShape", "CurveShape", "FigureShape", "Group2D", "QuitMenuItem", "PrefsMenuItem", "AppleMenuItem",
    "Clipboard", "FolderItemDialog", "OpenDialog", "SaveAsDialog", "SelectFolderDialog", "MDIWindow",
    "AppleEvent", "AppleEventRecord", "AppleEventDescList", "AppleEventObjectSpecifier", "AppleEventTemplate",
    "AppleEventTarget", "OLEObject", "OLEParameter", "OLEContainer", "DockItem", "NotePlayer", "RegistryItem",
    "_MenuBarInstaller", "MenuBar", "MenuItem", "MessageDialogButton", "_ActionButton", "_CancelButton",
    "_AlternateActionButton", "MessageDialog", "DragItem", "Screen", "Application", "ToolItem", "ToolButton",
    "SocketCore", "TCPSocket", "UDPSocket", "Datagram", "ServerSocket", "IPCSocket", "Object", "Timer",
    "Serial", "SerialPort", "DatabaseQuery", "RGBSurface", "Picture", "Graphics", "Control", "RectControl",
    "listSelectionProvider", "ListColumn", "Listbox", "Sys$ListboxAction", "listColumnValueProvider",
    "Canvas", "StaticText", "ContextualMenu", "ScrollBar", "Slider", "Window", "ContainerControl",
    "EmbeddedWindowControl", "GroupBox", "Line", "Oval", "RoundRectangle", "Rectangle", "EditField",
    "TextField", "TextArea", "PagePanel", "sys$popupRowTag", "ProgressBar", "_PaneChild", "PrinterSetup",
    "Toolbar", "MoviePlayer", "MoviePlayerAction", "PushButton", "CheckBox", "RadioButton", "PopupMenu",
    "ComboBox", "Movie", "Sound", "StyledTextPrinter", "TabPanel", "MouseCursor", "DataControlAction",
    "DataControl", "TrayItem",
};

// Looks the names up one at a time in the registry that start-up fills. The result does not depend
// on the order of the list, and a class that is registered but not listed goes unnoticed, so a new
// class has to be added to the list to be covered.
TEST(StartupClasses, EveryClassIsFoundUnderItsNameAsItsOwnDefinition) {
  // Has to come before the lookups, because it is what files the classes. A class may be filed as
  // a function that builds its definition on demand, as ResourceFork is, so the building itself
  // can happen as late as the lookup in the loop.
  RuntimeInitExternalClasses();
  for (const char* text : kClassNames) {
    // The registry is searched with a run-time string, so a new one is made from the C text for
    // each pass and held by this local until the pass ends.
    test::OwnedString name(StringFromLiteral(text));
    ObjectDefinition* definition = IntrinsicClassLookup(name.s);
    // An ASSERT, because the next check reads through the pointer. It ends the test at the first
    // name that is not found, and the text added to the message tells which one it was.
    ASSERT_NE(definition, nullptr) << text;
    // A definition that is merely not null proves little: a registration copied from another class
    // and left with that class's function would pass so far. If TextField were filed with
    // EditField's function, className would read "EditField" and fail here. The comparison heeds
    // case, so "actionSource" must keep its small first letter.
    EXPECT_STREQ(StringCStringConst(&definition->className), text);
  }
  // Checked after the loop, so that it also covers assertions raised while definitions are built
  // during the lookups. A class can be found under its right name and still have reported a
  // problem on the way.
  EXPECT_TRUE(test::Asserts().reports.empty());
}

}  // namespace
}  // namespace kq
