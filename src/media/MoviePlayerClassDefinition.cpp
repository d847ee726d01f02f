/*
 * Describes the movie player control and its bindable action to the runtime, through tables that
 * tie names to the functions behind them. On the first request for a class, BuildDefinitionOnce is
 * given a Fill function that turns the tables into a definition, and a file-level pointer for the
 * result. The property and event tables are writable because they are completed during the build:
 * two property types are set before the table is converted, and MoviePlayerEventHook reads event
 * tokens from the table afterwards.
 */
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "media/Movie.h"
#include "media/MovieControllerPoint.h"
#include "media/MoviePlayer.h"
#include "ui/ActionInterfaces.h"
#include "ui/ControlClass.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function
// Records the field's offset in the entry, so that generic accessors such as boolGetter can serve
// many fields. AutoPlay, for example, carries 138.
#define KQ_FIELD(name, type, getter, setter, field) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), offsetof(MoviePlayerObject, field), 0 }
// A property without a setter. The offset stays 0 because the getter does not read a field through
// it.
#define KQ_GETTER(name, type, getter) \
  { 0, name, type, KQ_ACCESSOR(getter), nullptr, nullptr, 0, 0 }
// For values that live in the media player and not in the object, hence no offset. The setters
// used here take a parameter where those of KQ_FIELD take a field offset.
#define KQ_PROPERTY(name, type, getter, setter) \
  { 0, name, type, KQ_ACCESSOR(getter), KQ_ACCESSOR(setter), 0, 0 }
#define KQ_METHOD(name, result, parameters, count, function) \
  { name, result, parameters, count, {KQ_ACCESSOR(function), {}}, {}, 0, 0, 0 }

// Movie's and MovieController's types are filled when the definition is built.
ClassPropertyEntry gMoviePlayerProperties[] = {
    KQ_FIELD("AutoPlay", &kBooleanType, boolGetter, boolSetter, autoPlay),
    KQ_FIELD("PlayerType", &kIntegerType, intGetter, intSetter, playerType),
    KQ_FIELD("Controller", &kIntegerType, intGetter, MediaControllerSetter, controller),
    KQ_FIELD("Looping", &kBooleanType, boolGetter, mediaControllerLoopingSetter, looping),
    KQ_FIELD("Palindrome", &kBooleanType, boolGetter, mediaControllerPalindromeSetter, palindrome),
    KQ_FIELD("AutoResize", &kBooleanType, boolGetter, boolSetter, autoResize),
    KQ_FIELD("Border", &kBooleanType, boolGetter, boolSetter, border),
    KQ_FIELD("Speaker", &kBooleanType, boolGetter, boolSetter, speaker),
    KQ_FIELD("HasStep", &kBooleanType, boolGetter, boolSetter, hasStep),
    KQ_FIELD("Movie", nullptr, objGetter, mediaMovieSetter, movie),
    KQ_GETTER("ControllerWidth", &kIntegerType, mediaControllerWidthGetter),
    KQ_GETTER("ControllerHeight", &kIntegerType, mediaControllerHeightGetter),
    KQ_GETTER("QTMovieController", &kIntegerType, mediaMovieControllerGetter),
    KQ_GETTER("MovieController", nullptr, WMPMovieControllerGetter),
    KQ_PROPERTY("Position", &kDoubleType, MediaPositionGetter, MediaPositionSetter),
    KQ_PROPERTY("Volume", &kIntegerType, MediaVolumeGetter, MediaVolumeSetter),
    KQ_GETTER("Duration", &kDoubleType, MediaDurationGetter),
};

// In the order of MoviePlayerEvent.
ClassEventEntry gMoviePlayerEvents[] = {
    {0, "Play", "", "", nullptr, 0},
    {0, "Stop", "", "", nullptr, 0},
    {0, "ControllerSizeChanged", "", "", nullptr, 0},
};

const ClassParameterEntry kPartNameParameter[] = {{"v", &kStringType, 0, 0, 0, 0, {}}};

// MediaCreatePane is what gives the control its pane, so playback depends on this hook having run.
const ClassHookEntry kMoviePlayerHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(MediaCreatePane), {}}},
};

void FillMoviePlayer(ObjectDefinition* definition) {
  // Both types start as nullptr in the table and have to be set before ClassDefPropertiesFromTable
  // reads it below.
  SetPropertyType(gMoviePlayerProperties, "Movie", MovieClassDefinition());
  // The default operations answer nil here, which leaves the property without a class. The answer
  // is taken while the class is built, so operations installed later do not change it.
  SetPropertyType(gMoviePlayerProperties, "MovieController", gMovieController->controllerClass());
  // A local table, because the result type of getBoundPart comes from a call to
  // ObjectClassDefinition().
  const ClassMethodEntry methods[] = {
      KQ_METHOD("Play", nullptr, nullptr, 0, RuntimeMediaPlay),
      KQ_METHOD("Stop", nullptr, nullptr, 0, RuntimeMediaStop),
      KQ_METHOD("getBoundPart", ObjectClassDefinition(), kPartNameParameter, 1, mediaGetBoundPart),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(RuntimeMediaDestructor));
  // The table itself is passed, not a copy, since MoviePlayerEventHook later looks up the tokens
  // in it.
  ClassDefEventsFromTable(definition, gMoviePlayerEvents, CountOf(gMoviePlayerEvents));
  ClassDefHooksFromTable(definition, kMoviePlayerHooks, CountOf(kMoviePlayerHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gMoviePlayerProperties, CountOf(gMoviePlayerProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // Goes with the getBoundPart method above, through which a binding obtains the Play and Stop
  // actions.
  ObjectDefinitionAddInterface(definition, BindingPartInterface());
}

void FillMoviePlayerAction(ObjectDefinition* definition) {
  const ClassMethodEntry methods[] = {
      KQ_METHOD("PerformAction", nullptr, nullptr, 0, mediaActionPerformAction),
  };
  definition->finalizer = FunctionRecordOf(KQ_ACCESSOR(mediaActionDestructor));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  // Goes with PerformAction, the one method of this class.
  ObjectDefinitionAddInterface(definition, ActionNotificationReceiverInterface());
}

#undef KQ_METHOD
#undef KQ_PROPERTY
#undef KQ_GETTER
#undef KQ_FIELD
#undef KQ_ACCESSOR

ObjectDefinition* gMoviePlayer = nullptr;
ObjectDefinition* gMoviePlayerAction = nullptr;

}  // namespace

ObjectDefinition* MoviePlayerClassDefinition() {
  // The rectangle control is the base class, which matches the ControlObject at the start of
  // MoviePlayerObject; the size covers that part too.
  return BuildDefinitionOnce(&gMoviePlayer, "MoviePlayer", RectControlClassDefinition(), sizeof(MoviePlayerObject),
                             &FillMoviePlayer);
}

ObjectDefinition* MoviePlayerActionClassDefinition() {
  return BuildDefinitionOnce(&gMoviePlayerAction, "MoviePlayerAction", nullptr, sizeof(MoviePlayerActionObject),
                             &FillMoviePlayerAction);
}

const ObjectHook* MoviePlayerEventHook(MoviePlayerEvent event) {
  // Called for its effect, not its result: the tokens in the table are nullptr until the class has
  // been built.
  MoviePlayerClassDefinition();
  return gMoviePlayerEvents[static_cast<int32_t>(event)].token;
}

}  // namespace kq
