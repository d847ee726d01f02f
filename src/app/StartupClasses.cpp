#include "files/FolderItem.h"
#include "graphics/GraphicsObject.h"
#include "kernel/application/Application.h"
#include "kernel/application/Console.h"
#include "kernel/threads/CriticalSection.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/loader/IntrinsicFunctions.h"
#include "kernel/threads/Mutex.h"
#include "kernel/objects/ObjectCursor.h"
#include "kernel/objects/RuntimeModule.h"
#include "kernel/threads/Semaphore.h"
#include "lang/StandardStreams.h"
#include "app/Startup.h"
#include "controls/Canvas.h"
#include "controls/CheckBox.h"
#include "controls/GroupBox.h"
#include "controls/ProgressBar.h"
#include "controls/PushButton.h"
#include "controls/RadioButton.h"
#include "controls/StaticText.h"
#include "kernel/threads/Thread.h"
#include "kernel/application/Timer.h"
#include "lang/Bitwise.h"
#include "lang/Blowfish.h"
#include "lang/Date.h"
#include "lang/EndOfLine.h"
#include "lang/MemoryBlock.h"
#include "lang/Random.h"
#include "lang/SystemModule.h"
#include "lang/TextConverter.h"
#include "lang/TextEncodingClass.h"
#include "lang/Variant.h"
#include "plugins/PluginLoader.h"
#include "ui/Binders.h"
#include "ui/Clipboard.h"
#include "ui/ContextualMenu.h"
#include "ui/ControlClass.h"
#include "ui/Keyboard.h"
#include "ui/MouseCursor.h"
#include "ui/MenuItemClass.h"
#include "ui/MouseCursorStock.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/PaneChildInterface.h"
#include "ui/StandardMenuItems.h"
#include "ui/Screen.h"
#include "ui/TimerClassDefinition.h"
#include "ui/TrayItems.h"
#include "ui/WindowObject.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

// The classes of windows, controls, menus and graphics.
void RegisterFrameworkClasses() {
  RegisterIntrinsicClass(ObjectClassDefinition());
  RegisterIntrinsicClass(TimerClassDefinition());
  RegisterIntrinsicClass(GraphicsClassDefinition());
  RegisterIntrinsicClass(ControlClassDefinition());
  RegisterIntrinsicClass(RectControlClassDefinition());
  RegisterIntrinsicClass(CanvasClassDefinition());
  RegisterIntrinsicClass(StaticTextClassDefinition());
  RegisterIntrinsicClass(ContextualMenuClassDefinition());
  RegisterIntrinsicClass(WindowClassDefinition());
  RegisterIntrinsicClass(ContainerControlClassDefinition());
  RegisterIntrinsicClass(GroupBoxClassDefinition());
  RegisterIntrinsicClass(ProgressBarClassDefinition());
  RegisterIntrinsicClass(PaneChildClassDefinition());
  RegisterIntrinsicClass(PushButtonClassDefinition());
  RegisterIntrinsicClass(CheckBoxClassDefinition());
  RegisterIntrinsicClass(RadioButtonClassDefinition());
  RegisterIntrinsicClass(MouseCursorClassDefinition());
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
  RegisterBindingClasses();
  RegisterIntrinsicClass(MemoryBlockClassDefinition());
  RegisterIntrinsicClass(VariantClassDefinition());
  RegisterIntrinsicClass(ResourceForkClassDefinition());
  RegisterBitwiseModule();
  RegisterIntrinsicClass(RandomClassDefinition());
  RegisterIntrinsicClass(EndOfLineDefinition());
  RegisterIntrinsicClass(KeyboardDefinition());
  RegisterIntrinsicClass(FolderItemClassDefinition());
  RegisterIntrinsicClass(TextEncodingClassDefinition());
  RegisterIntrinsicClass(TextConverterClassDefinition());
  RegisterRuntimeModule();
  RegisterIntrinsicClass(ObjectCursorClassDefinition());
  RegisterIntrinsicClass(BlowfishClassDefinition());
  RegisterExceptionClasses();
  RegisterIntrinsicClass(NetworkClassDefinition());
  RegisterIntrinsicClass(CursorsClassDefinition());
  RegisterIntrinsicClass(QuitMenuItemClassDefinition());
  RegisterIntrinsicClass(PrefsMenuItemClassDefinition());
  RegisterIntrinsicClass(AppleMenuItemClassDefinition());
  RegisterIntrinsicClass(ClipboardClassDefinition());
  RegisterIntrinsicClass(MDIWindowClassDefinition());
  RegisterIntrinsicClass(MenuBarInstallerClassDefinition());
  RegisterIntrinsicClass(MenuBarClassDefinition());
  RegisterIntrinsicClass(MenuItemClassDefinition());
  RegisterIntrinsicClass(ScreenClassDefinition());
  RegisterIntrinsicClass(ApplicationClassDefinition());
}

void RuntimeInitExternalClasses() {
  RegisterRuntimeClasses();
  RegisterFrameworkClasses();
  IntrinsicFunctionsInit();
  PluginLoadAll();
}

}  // namespace kq
