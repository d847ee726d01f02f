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
#include "kernel/loader/IntrinsicFunctions.h"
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
  RegisterIntrinsicClass(SocketCoreClassDefinition());
  RegisterIntrinsicClass(TCPSocketClassDefinition());
  RegisterIntrinsicClass(UDPSocketClassDefinition());
  RegisterIntrinsicClass(DatagramClassDefinition());
  RegisterIntrinsicClass(ServerSocketClassDefinition());
  RegisterIntrinsicClass(IPCSocketClassDefinition());
  RegisterIntrinsicClass(ObjectClassDefinition());
  RegisterIntrinsicClass(TimerClassDefinition());
  RegisterIntrinsicClass(SerialClassDefinition());
  RegisterIntrinsicClass(SerialPortClassDefinition());
  RegisterIntrinsicClass(DatabaseQueryClassDefinition());
  RegisterIntrinsicClass(RGBSurfaceClassDefinition());
  RegisterPictureClass();
  RegisterIntrinsicClass(GraphicsClassDefinition());
  RegisterIntrinsicClass(ControlClassDefinition());
  RegisterIntrinsicClass(RectControlClassDefinition());
  RegisterIntrinsicClass(ListSelectionProviderClassDefinition());
  RegisterIntrinsicClass(ListColumnClassDefinition());
  RegisterIntrinsicClass(ListboxClassDefinition());
  RegisterIntrinsicClass(ListboxActionClassDefinition());
  RegisterIntrinsicClass(ListColumnValueProviderClassDefinition());
  RegisterIntrinsicClass(CanvasClassDefinition());
  RegisterIntrinsicClass(StaticTextClassDefinition());
  RegisterIntrinsicClass(ContextualMenuClassDefinition());
  RegisterIntrinsicClass(ScrollBarClassDefinition());
  RegisterIntrinsicClass(SliderClassDefinition());
  RegisterIntrinsicClass(WindowClassDefinition());
  RegisterIntrinsicClass(ContainerControlClassDefinition());
  RegisterEmbeddedWindowControlClass();
  RegisterIntrinsicClass(GroupBoxClassDefinition());
  RegisterIntrinsicClass(LineClassDefinition());
  RegisterIntrinsicClass(OvalClassDefinition());
  RegisterIntrinsicClass(RoundRectangleClassDefinition());
  RegisterIntrinsicClass(RectangleClassDefinition());
  RegisterIntrinsicClass(EditFieldClassDefinition());
  RegisterIntrinsicClass(TextFieldClassDefinition());
  RegisterIntrinsicClass(TextAreaClassDefinition());
  RegisterIntrinsicClass(PagePanelClassDefinition());
  RegisterIntrinsicClass(PopupRowTagClassDefinition());
  RegisterIntrinsicClass(ProgressBarClassDefinition());
  RegisterIntrinsicClass(PaneChildClassDefinition());
  RegisterIntrinsicClass(PrinterSetupClassDefinition());
  RegisterIntrinsicClass(ToolbarClassDefinition());
  RegisterIntrinsicClass(MoviePlayerClassDefinition());
  RegisterIntrinsicClass(MoviePlayerActionClassDefinition());
  RegisterIntrinsicClass(PushButtonClassDefinition());
  RegisterIntrinsicClass(CheckBoxClassDefinition());
  RegisterIntrinsicClass(RadioButtonClassDefinition());
  RegisterIntrinsicClass(PopupMenuClassDefinition());
  RegisterIntrinsicClass(ComboBoxClassDefinition());
  RegisterIntrinsicClass(MovieClassDefinition());
  RegisterIntrinsicClass(SoundClassDefinition());
  RegisterIntrinsicClass(StyledTextPrinterClassDefinition());
  RegisterIntrinsicClass(TabPanelClassDefinition());
  RegisterIntrinsicClass(MouseCursorClassDefinition());
  RegisterIntrinsicClass(DataControlActionClassDefinition());
  RegisterIntrinsicClass(DataControlClassDefinition());
  RegisterIntrinsicClass(TrayItemClassDefinition());
}

}  // namespace

void RegisterRuntimeClasses() {
  RegisterIntrinsicClass(NetworkInterfaceClassDefinition());
  RegisterIntrinsicClass(QuicktimeInstallStatusClassDefinition());
  RegisterIntrinsicClass(SystemClassDefinition());
  RegisterIntrinsicClass(ReadableClassDefinition());
  RegisterIntrinsicClass(WriteableClassDefinition());
  RegisterIntrinsicClass(PollableClassDefinition());
  RegisterIntrinsicClass(ConsoleApplicationClassDefinition());
  RegisterIntrinsicClass(StandardInputStreamClassDefinition());
  RegisterIntrinsicClass(StandardOutputStreamClassDefinition());
  RegisterIntrinsicClass(ServiceApplicationClassDefinition());
  RegisterIntrinsicClass(ThreadClassDefinition());
  RegisterIntrinsicClass(SemaphoreClassDefinition());
  RegisterIntrinsicClass(CriticalSectionClassDefinition());
  RegisterIntrinsicClass(MutexClassDefinition());
  RegisterIntrinsicClass(DateClassDefinition());
  RegisterDatabaseClasses();
  RegisterBindingClasses();
  RegisterIntrinsicClass(MemoryBlockClassDefinition());
  RegisterIntrinsicClass(VariantClassDefinition());
  RegisterIntrinsicClass(DictionaryClassDefinition());
  RegisterIntrinsicClass(VirtualVolumeClassDefinition());
  RegisterIntrinsicClass(TextInputStreamClassDefinition());
  RegisterIntrinsicClass(TextOutputStreamClassDefinition());
  RegisterIntrinsicClass(BinaryStreamClassDefinition());
  ResourceForkRegisterClass();
  RegisterIntrinsicClass(KeyChainClassDefinition());
  RegisterIntrinsicClass(KeyChainItemClassDefinition());
  RegisterBitwiseModule();
  RegisterIntrinsicClass(RandomClassDefinition());
  RegisterIntrinsicClass(EndOfLineDefinition());
  RegisterIntrinsicClass(KeyboardDefinition());
  RegisterIntrinsicClass(FolderItemClassDefinition());
  RegisterIntrinsicClass(PermissionsClassDefinition());
  RegisterIntrinsicClass(TextEncodingClassDefinition());
  RegisterIntrinsicClass(TextConverterClassDefinition());
  RegisterRuntimeModule();
  RegisterIntrinsicClass(ObjectCursorClassDefinition());
  RegisterIntrinsicClass(BlowfishClassDefinition());
  StyledTextRegisterClasses();
  RegisterExceptionClasses();
  RegisterSpecialFolderModule();
  RegisterIntrinsicClass(NetworkClassDefinition());
  RegisterIntrinsicClass(CursorsClassDefinition());
  Shapes2DRegisterClasses();
  RegisterIntrinsicClass(QuitMenuItemClassDefinition());
  RegisterIntrinsicClass(PrefsMenuItemClassDefinition());
  RegisterIntrinsicClass(AppleMenuItemClassDefinition());
  RegisterIntrinsicClass(ClipboardClassDefinition());
  RegisterFolderItemDialogClasses();
  RegisterIntrinsicClass(MDIWindowClassDefinition());
  // The classes that exist so that applications using them link and run.
  AppleEventRegisterClasses();
  RegisterIntrinsicClass(OLEObjectClassDefinition());
  RegisterIntrinsicClass(OLEParameterClassDefinition());
  RegisterIntrinsicClass(OLEContainerClassDefinition());
  RegisterIntrinsicClass(DockItemClassDefinition());
  RegisterIntrinsicClass(NotePlayerClassDefinition());
  RegisterIntrinsicClass(RegistryItemClassDefinition());
  RegisterIntrinsicClass(MenuBarInstallerClassDefinition());
  RegisterIntrinsicClass(MenuBarClassDefinition());
  RegisterIntrinsicClass(MenuItemClassDefinition());
  MessageDialogDefinitions();
  RegisterIntrinsicClass(DragItemClassDefinition());
  RegisterIntrinsicClass(ScreenClassDefinition());
  RegisterIntrinsicClass(ApplicationClassDefinition());
  RegisterIntrinsicClass(ToolItemClassDefinition());
  RegisterIntrinsicClass(ToolButtonClassDefinition());
}

void RuntimeInitExternalClasses() {
  RegisterRuntimeClasses();
  RegisterFrameworkClasses();
  IntrinsicFunctionsInit();
  PluginLoadAll();
}

}  // namespace kq
