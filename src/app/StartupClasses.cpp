/*
 * Enters the built-in classes and modules into the intrinsic class registry, then loads the
 * plugins. An entry takes one of three forms: a class name with the address of its definition
 * function, a definition that the line itself makes by calling that function, or a call to a
 * subsystem's own register function. RuntimeInitExternalClasses drives it all, running
 * RegisterRuntimeClasses, the file-local RegisterFrameworkClasses and PluginLoadAll in that order.
 * No state is kept here and no result is checked, so what is registered lives in the registry and
 * the subsystems.
 */
#include "app/Startup.h"
#include "controls/Canvas.h"
#include "controls/CheckBox.h"
#include "controls/EmbeddedWindowControl.h"
#include "controls/GroupBox.h"
#include "controls/MessageDialog.h"
#include "controls/Panels.h"
#include "controls/PopupMenu.h"
#include "controls/ProgressBar.h"
#include "controls/PushButton.h"
#include "controls/RadioButton.h"
#include "controls/ScrollBarSlider.h"
#include "controls/Shapes.h"
#include "controls/StaticText.h"
#include "database/DataControl.h"
#include "database/DatabaseObjects.h"
#include "database/DatabaseQuery.h"
#include "files/FileStreams.h"
#include "files/FolderItem.h"
#include "files/Permissions.h"
#include "files/VirtualVolume.h"
#include "files/WellKnownFolders.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/Printing.h"
#include "graphics/RGBSurface.h"
#include "graphics/Shapes2D.h"
#include "kernel/application/Application.h"
#include "kernel/application/Console.h"
#include "kernel/application/Timer.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "kernel/objects/ObjectCursor.h"
#include "kernel/objects/RuntimeModule.h"
#include "kernel/threads/CriticalSection.h"
#include "kernel/threads/Mutex.h"
#include "kernel/threads/Semaphore.h"
#include "kernel/threads/Thread.h"
#include "lang/Bitwise.h"
#include "lang/Blowfish.h"
#include "lang/Date.h"
#include "lang/Dictionary.h"
#include "lang/EndOfLine.h"
#include "lang/MemoryBlock.h"
#include "lang/Random.h"
#include "lang/StandardStreams.h"
#include "lang/SystemModule.h"
#include "lang/TextConverter.h"
#include "lang/TextEncodingClass.h"
#include "lang/Variant.h"
#include "listbox/ListboxBoundParts.h"
#include "listbox/ListColumnClass.h"
#include "listbox/ListboxClass.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/Sound.h"
#include "net/IPCSocketClass.h"
#include "net/SocketClasses.h"
#include "net/Serial.h"
#include "net/SystemModuleNetwork.h"
#include "plugins/PluginLoader.h"
#include "text/EditField.h"
#include "text/StyledText.h"
#include "text/StyledTextPrinter.h"
#include "ui/Binders.h"
#include "ui/Clipboard.h"
#include "ui/ContextualMenu.h"
#include "ui/ControlClass.h"
#include "ui/FolderItemDialog.h"
#include "ui/DragItem.h"
#include "ui/Keyboard.h"
#include "ui/MenuItemClass.h"
#include "ui/MouseCursor.h"
#include "ui/MouseCursorStock.h"
#include "ui/PaneChildInterface.h"
#include "ui/Screen.h"
#include "ui/StandardMenuItems.h"
#include "ui/TimerClassDefinition.h"
#include "ui/Toolbar.h"
#include "ui/TrayItems.h"
#include "ui/WindowObject.h"
#include "unsupported/AppleEvent.h"
#include "unsupported/DockItem.h"
#include "unsupported/KeyChain.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/NotePlayer.h"
#include "unsupported/OLEContainer.h"
#include "unsupported/OLEObject.h"
#include "unsupported/OLEParameter.h"
#include "unsupported/QuickTimeInstallStatus.h"
#include "unsupported/RegistryItem.h"
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

// The classes of windows, controls, menus and graphics.
void RegisterFrameworkClasses() {
  // Made at start: their making installs what every socket and serial port
  // object of compiled code needs (the socket event dispatch, the class whose
  // listening owners are locked, the server socket test) and the debugger's
  // socket and serial entries.
  RegisterIntrinsicClass(SocketCoreClassDefinition());
  // The parentheses matter: the definition is made here, before RegisterIntrinsicClass is entered.
  // Passing a name and an address instead, as the next line does, would no longer make it at this
  // point.
  RegisterIntrinsicClass(TCPSocketClassDefinition());
  // In this form the line makes no definition; it only passes on the function that can. The
  // compiler checks the function's type but not that the name belongs to it, so the two have to be
  // kept in step by hand.
  RegisterIntrinsicClass("UDPSocket", &UDPSocketClassDefinition);
  RegisterIntrinsicClass("Datagram", &DatagramClassDefinition);
  RegisterIntrinsicClass(ServerSocketClassDefinition());
  RegisterIntrinsicClass("IPCSocket", &IPCSocketClassDefinition);
  // Object comes after sockets whose definitions are already made, so the list is not ordered from
  // base class to derived class.
  RegisterIntrinsicClass("Object", &ObjectClassDefinition);
  RegisterIntrinsicClass("Timer", &TimerClassDefinition);
  // The reason given at the top of this function covers this line too: the serial class is made at
  // once for the debugger's entries, while SerialPort below goes by address.
  RegisterIntrinsicClass(SerialClassDefinition());
  RegisterIntrinsicClass("SerialPort", &SerialPortClassDefinition);
  RegisterIntrinsicClass("DatabaseQuery", &DatabaseQueryClassDefinition);
  RegisterIntrinsicClass("RGBSurface", &RGBSurfaceClassDefinition);
  // The picture code makes its own entry, so the registered name has to be looked up there.
  RegisterPictureClass();
  RegisterIntrinsicClass("Graphics", &GraphicsClassDefinition);
  RegisterIntrinsicClass("Control", &ControlClassDefinition);
  RegisterIntrinsicClass("RectControl", &RectControlClassDefinition);
  // The string is what the registry receives, here with a small first letter, whatever the C++
  // function is called. Correcting its spelling to match the function would change the registered
  // name.
  RegisterIntrinsicClass("listSelectionProvider", &ListSelectionProviderClassDefinition);
  RegisterIntrinsicClass("ListColumn", &ListColumnClassDefinition);
  RegisterIntrinsicClass("Listbox", &ListboxClassDefinition);
  // The prefix is part of the name. It is spelled "Sys$" here and "sys$" for the popup row tag
  // below.
  RegisterIntrinsicClass("Sys$ListboxAction", &ListboxActionClassDefinition);
  RegisterIntrinsicClass("listColumnValueProvider", &ListColumnValueProviderClassDefinition);
  RegisterIntrinsicClass("Canvas", &CanvasClassDefinition);
  RegisterIntrinsicClass("StaticText", &StaticTextClassDefinition);
  RegisterIntrinsicClass("ContextualMenu", &ContextualMenuClassDefinition);
  RegisterIntrinsicClass("ScrollBar", &ScrollBarClassDefinition);
  RegisterIntrinsicClass("Slider", &SliderClassDefinition);
  RegisterIntrinsicClass("Window", &WindowClassDefinition);
  RegisterIntrinsicClass("ContainerControl", &ContainerControlClassDefinition);
  RegisterEmbeddedWindowControlClass();
  RegisterIntrinsicClass("GroupBox", &GroupBoxClassDefinition);
  RegisterIntrinsicClass("Line", &LineClassDefinition);
  RegisterIntrinsicClass("Oval", &OvalClassDefinition);
  RegisterIntrinsicClass("RoundRectangle", &RoundRectangleClassDefinition);
  RegisterIntrinsicClass("Rectangle", &RectangleClassDefinition);
  // EditField, TextField and TextArea each have a definition function of their own, so a change to
  // one definition function has to be considered for the other two as well.
  RegisterIntrinsicClass("EditField", &EditFieldClassDefinition);
  RegisterIntrinsicClass("TextField", &TextFieldClassDefinition);
  RegisterIntrinsicClass("TextArea", &TextAreaClassDefinition);
  RegisterIntrinsicClass("PagePanel", &PagePanelClassDefinition);
  RegisterIntrinsicClass("sys$popupRowTag", &PopupRowTagClassDefinition);
  RegisterIntrinsicClass("ProgressBar", &ProgressBarClassDefinition);
  RegisterIntrinsicClass("_PaneChild", &PaneChildClassDefinition);
  RegisterIntrinsicClass("PrinterSetup", &PrinterSetupClassDefinition);
  RegisterIntrinsicClass("Toolbar", &ToolbarClassDefinition);
  RegisterIntrinsicClass("MoviePlayer", &MoviePlayerClassDefinition);
  RegisterIntrinsicClass("MoviePlayerAction", &MoviePlayerActionClassDefinition);
  RegisterIntrinsicClass("PushButton", &PushButtonClassDefinition);
  RegisterIntrinsicClass("CheckBox", &CheckBoxClassDefinition);
  RegisterIntrinsicClass("RadioButton", &RadioButtonClassDefinition);
  RegisterIntrinsicClass("PopupMenu", &PopupMenuClassDefinition);
  RegisterIntrinsicClass("ComboBox", &ComboBoxClassDefinition);
  RegisterIntrinsicClass("Movie", &MovieClassDefinition);
  RegisterIntrinsicClass("Sound", &SoundClassDefinition);
  RegisterIntrinsicClass("StyledTextPrinter", &StyledTextPrinterClassDefinition);
  RegisterIntrinsicClass("TabPanel", &TabPanelClassDefinition);
  RegisterIntrinsicClass("MouseCursor", &MouseCursorClassDefinition);
  RegisterIntrinsicClass("DataControlAction", &DataControlActionClassDefinition);
  // The data control and its action are entered here with the other controls, not by
  // RegisterDatabaseClasses.
  RegisterIntrinsicClass("DataControl", &DataControlClassDefinition);
  RegisterIntrinsicClass("TrayItem", &TrayItemClassDefinition);
}

}  // namespace

// Called alone, this enters the application, menu, Screen and DragItem classes by name, but not
// Window, Control or the sockets by name. Those are in RegisterFrameworkClasses, which only
// RuntimeInitExternalClasses can reach because it is local to this file.
void RegisterRuntimeClasses() {
  RegisterIntrinsicClass("NetworkInterface", &NetworkInterfaceClassDefinition);
  RegisterIntrinsicClass("_QuicktimeInstallStatus", &QuicktimeInstallStatusClassDefinition);
  RegisterIntrinsicClass("_SystemClass", &SystemClassDefinition);
  RegisterIntrinsicClass("Readable", &ReadableClassDefinition);
  RegisterIntrinsicClass("Writeable", &WriteableClassDefinition);
  RegisterIntrinsicClass("_Pollable", &PollableClassDefinition);
  // The console, service and desktop application classes are all entered, with no test of which
  // kind of program is running.
  RegisterIntrinsicClass("ConsoleApplication", &ConsoleApplicationClassDefinition);
  RegisterIntrinsicClass("StandardInputStream", &StandardInputStreamClassDefinition);
  RegisterIntrinsicClass("StandardOutputStream", &StandardOutputStreamClassDefinition);
  RegisterIntrinsicClass("ServiceApplication", &ServiceApplicationClassDefinition);
  // Made at start for the debugger's thread entries, which its making enters.
  RegisterIntrinsicClass(ThreadClassDefinition());
  RegisterIntrinsicClass("Semaphore", &SemaphoreClassDefinition);
  RegisterIntrinsicClass("CriticalSection", &CriticalSectionClassDefinition);
  RegisterIntrinsicClass("Mutex", &MutexClassDefinition);
  RegisterIntrinsicClass("Date", &DateClassDefinition);
  // Adding a database class means choosing between this call and a line of its own: DatabaseQuery,
  // for one, is entered by name in RegisterFrameworkClasses.
  RegisterDatabaseClasses();
  RegisterBindingClasses();
  RegisterIntrinsicClass("MemoryBlock", &MemoryBlockClassDefinition);
  RegisterIntrinsicClass("Variant", &VariantClassDefinition);
  RegisterIntrinsicClass("Dictionary", &DictionaryClassDefinition);
  RegisterIntrinsicClass("VirtualVolume", &VirtualVolumeClassDefinition);
  RegisterIntrinsicClass("TextInputStream", &TextInputStreamClassDefinition);
  RegisterIntrinsicClass("TextOutputStream", &TextOutputStreamClassDefinition);
  RegisterIntrinsicClass("BinaryStream", &BinaryStreamClassDefinition);
  ResourceForkRegisterClass();
  RegisterIntrinsicClass("KeyChain", &KeyChainClassDefinition);
  RegisterIntrinsicClass("KeyChainItem", &KeyChainItemClassDefinition);
  // Modules go through their own register functions, as here and with RegisterRuntimeModule and
  // RegisterSpecialFolderModule below, not through a name and definition pair.
  RegisterBitwiseModule();
  RegisterIntrinsicClass("Random", &RandomClassDefinition);
  RegisterIntrinsicClass("EndOfLine", &EndOfLineDefinition);
  RegisterIntrinsicClass("_Keyboard", &KeyboardDefinition);
  RegisterIntrinsicClass("FolderItem", &FolderItemClassDefinition);
  RegisterIntrinsicClass("Permissions", &PermissionsClassDefinition);
  RegisterIntrinsicClass("TextEncoding", &TextEncodingClassDefinition);
  RegisterIntrinsicClass("TextConverter", &TextConverterClassDefinition);
  RegisterRuntimeModule();
  RegisterIntrinsicClass("ObjectCursor", &ObjectCursorClassDefinition);
  RegisterIntrinsicClass("_Blowfish", &BlowfishClassDefinition);
  StyledTextRegisterClasses();
  // Exception class names matter beyond the registry. The code for unhandled exceptions recognises
  // RuntimeException, EndException and ThreadEndException by comparing the name text, ignoring
  // case, up the chain of super classes. An exception whose class was renamed would no longer
  // match there: a renamed EndException, for example, would bring up the stop dialog instead of
  // closing the windows.
  RegisterExceptionClasses();
  RegisterSpecialFolderModule();
  RegisterIntrinsicClass("Network", &NetworkClassDefinition);
  RegisterIntrinsicClass("_Cursors", &CursorsClassDefinition);
  Shapes2DRegisterClasses();
  // These three are entered before MenuItem, which follows further down.
  RegisterIntrinsicClass("QuitMenuItem", &QuitMenuItemClassDefinition);
  RegisterIntrinsicClass("PrefsMenuItem", &PrefsMenuItemClassDefinition);
  RegisterIntrinsicClass("AppleMenuItem", &AppleMenuItemClassDefinition);
  RegisterIntrinsicClass("Clipboard", &ClipboardClassDefinition);
  RegisterFolderItemDialogClasses();
  RegisterIntrinsicClass("MDIWindow", &MDIWindowClassDefinition);
  // The classes that exist so that applications using them link and run.
  AppleEventRegisterClasses();
  RegisterIntrinsicClass("OLEObject", &OLEObjectClassDefinition);
  RegisterIntrinsicClass("OLEParameter", &OLEParameterClassDefinition);
  RegisterIntrinsicClass("OLEContainer", &OLEContainerClassDefinition);
  RegisterIntrinsicClass("DockItem", &DockItemClassDefinition);
  RegisterIntrinsicClass("NotePlayer", &NotePlayerClassDefinition);
  RegisterIntrinsicClass("RegistryItem", &RegistryItemClassDefinition);
  RegisterIntrinsicClass("_MenuBarInstaller", &MenuBarInstallerClassDefinition);
  RegisterIntrinsicClass("MenuBar", &MenuBarClassDefinition);
  RegisterIntrinsicClass("MenuItem", &MenuItemClassDefinition);
  // Called for its effect alone; nothing it may return is used here.
  MessageDialogDefinitions();
  RegisterIntrinsicClass("DragItem", &DragItemClassDefinition);
  RegisterIntrinsicClass("Screen", &ScreenClassDefinition);
  // Entering the class creates no application object. That happens in RuntimeRegisterAppObject,
  // which calls ApplicationClassDefinition itself when compiled code passes it a null object.
  RegisterIntrinsicClass("Application", &ApplicationClassDefinition);
  RegisterIntrinsicClass("ToolItem", &ToolItemClassDefinition);
  // ToolItem and ToolButton are entered here, but Toolbar itself is in RegisterFrameworkClasses,
  // so a change to the toolbar classes may touch both lists.
  RegisterIntrinsicClass("ToolButton", &ToolButtonClassDefinition);
}

// Compiled code calls this after RuntimeInit and before it registers its application object. The
// two lists share no name string, so a class moved from one to the other must be removed from the
// first. The move also changes when it is entered, since the run-time list is worked through
// completely before the framework list begins.
void RuntimeInitExternalClasses() {
  RegisterRuntimeClasses();
  RegisterFrameworkClasses();
  // Plugins come last, so both built-in lists have been worked through by the time any plugin is
  // loaded. Moving this call up would let plugins load while window and control classes were still
  // not entered.
  PluginLoadAll();
}

}  // namespace kq
