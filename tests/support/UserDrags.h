// Drags played by the user through the X server's XTEST extension: xdotool
// runs the whole drag while this process handles its events, since the
// run-time's drag loop runs inside the press; and another program on the
// display that drags files and text (support/dragsource.c).
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../ui/PaneTestSupport.h"
#include "support/PointerMove.h"
#include "support/SettleDisplay.h"

namespace kq::test {

// Starts a program; `ended` turns true when it has ended (or did not start).
inline void SpawnMarkingEnd(const std::vector<std::string>& arguments, bool* ended) {
  std::vector<gchar*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<gchar*>(argument.c_str()));
  argv.push_back(nullptr);
  GPid pid = 0;
  if (!g_spawn_async(nullptr, argv.data(), nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                     nullptr, nullptr, &pid, nullptr)) {
    ADD_FAILURE() << "cannot start " << arguments.front();
    *ended = true;
    return;
  }
  g_child_watch_add(pid, [](GPid child, gint, gpointer done) {
    g_spawn_close_pid(child);
    *static_cast<bool*>(done) = true;
  }, ended);
}

// Runs a program to its end while this process handles its events.
inline void RunWhileHandlingEvents(const std::vector<std::string>& arguments) {
  bool exited = false;
  SpawnMarkingEnd(arguments, &exited);
  EXPECT_TRUE(RunMainLoopUntil([&] { return exited; }));
  SettleDisplay();
}

// Presses button 1 at the first screen point and moves through the others in
// steps, keeping the button down.
inline std::vector<std::string> DragPressAndMoveCommand(const std::vector<GdkPoint>& points, int steps = 8) {
  std::vector<std::string> command{"xdotool", "mousemove"};
  if (!PointerIsAt(points.front().x, points.front().y)) command.push_back("--sync");
  command.insert(command.end(), {std::to_string(points.front().x), std::to_string(points.front().y), "sleep", "0.3",
                                 "mousedown", "1"});
  for (size_t leg = 1; leg < points.size(); ++leg) {
    const GdkPoint from = points[leg - 1], to = points[leg];
    for (int i = 1; i <= steps; ++i) {
      command.insert(command.end(), {"sleep", "0.15", "mousemove", std::to_string(from.x + (to.x - from.x) * i / steps),
                                     std::to_string(from.y + (to.y - from.y) * i / steps)});
    }
  }
  return command;
}

inline std::vector<std::string> DragReleaseCommand() { return {"xdotool", "sleep", "0.5", "mouseup", "1", "sleep", "0.3"}; }

// Presses button 1 at the first screen point, moves through the others in
// steps and lets go at the last.
inline std::vector<std::string> DragCommand(const std::vector<GdkPoint>& points, int steps = 8) {
  std::vector<std::string> command = DragPressAndMoveCommand(points, steps);
  const std::vector<std::string> release = DragReleaseCommand();
  command.insert(command.end(), release.begin() + 1, release.end());
  return command;
}

inline std::vector<std::string> DragCommand(GdkPoint from, GdkPoint to) { return DragCommand({from, to}); }

// Presses at the first screen point and moves through the others, then lets go
// only once `arrived` says that this process has seen the pointer at the last
// point. The run-time's drag loop asks the server whether the button is still
// down, so a release played before it caught up with the moves would end the
// drag short of its target. After three minutes (a loaded two-core machine
// running the sanitizer build under the emulator is that slow) the button is
// let go all the same, and the caller's checks fail.
inline void DragAndReleaseOnArrival(const std::vector<GdkPoint>& points, std::function<bool()> arrived) {
  struct Progress {
    std::function<bool()> arrived;
    gint64 deadline;
    bool moved = false;
    bool releasing = false;
    bool released = false;
  } progress{std::move(arrived), g_get_monotonic_time() + 180 * G_USEC_PER_SEC};
  SpawnMarkingEnd(DragPressAndMoveCommand(points), &progress.moved);
  const guint watch = g_timeout_add(
      50,
      [](gpointer data) -> gboolean {
        Progress& p = *static_cast<Progress*>(data);
        if (!p.moved || (!p.arrived() && g_get_monotonic_time() < p.deadline)) return G_SOURCE_CONTINUE;
        p.releasing = true;
        SpawnMarkingEnd({"xdotool", "mouseup", "1", "sleep", "0.3"}, &p.released);
        return G_SOURCE_REMOVE;
      },
      &progress);
  const gint64 giveUp = g_get_monotonic_time() + 300 * G_USEC_PER_SEC;
  while (!progress.released && g_get_monotonic_time() < giveUp) gtk_main_iteration_do(TRUE);
  if (!progress.releasing) g_source_remove(watch);
  EXPECT_TRUE(progress.released) << "the drag did not end";
  SettleDisplay();
}

#ifdef KQRT_DRAG_SOURCE
// The other program; it runs until this object closes its standard input.
class DragSource {
 public:
  explicit DragSource(const std::vector<std::string>& arguments) {
    std::vector<gchar*> argv{const_cast<gchar*>(KQRT_DRAG_SOURCE)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<gchar*>(argument.c_str()));
    argv.push_back(nullptr);
    gint input = -1;
    gint output = -1;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &mPid,
                                  &input, &output, nullptr, nullptr))
      return;
    mInput = input;
    mOutput = fdopen(output, "r");
    char line[64] = {};
    if (mOutput && std::fgets(line, sizeof line, mOutput)) mReady = std::sscanf(line, "ready %d %d", &x, &y) == 2;
  }
  ~DragSource() {
    if (mInput >= 0) close(mInput);
    if (mOutput) std::fclose(mOutput);
    if (!mPid) return;
    // A program that does not end soon after its input closes (one checked
    // for leaks under emulation may not) is ended.
    int status = 0;
    for (int i = 0; i < 100 && waitpid(mPid, &status, WNOHANG) == 0; ++i) g_usleep(50 * 1000);
    if (waitpid(mPid, &status, WNOHANG) == 0) {
      kill(mPid, SIGKILL);
      waitpid(mPid, &status, 0);
    }
    g_spawn_close_pid(mPid);
  }
  DragSource(const DragSource&) = delete;
  DragSource& operator=(const DragSource&) = delete;

  bool Ready() const { return mReady; }

  // Handles this process's events until the program says that the target
  // accepts its drag (a button let go before then would cancel the drop), or
  // the seconds have passed.
  bool WaitUntilAccepted(int seconds) {
    return RunMainLoopUntil(
        [this] {
          if (mAccepted || !mOutput) return mAccepted;
          pollfd ready{fileno(mOutput), POLLIN, 0};
          char line[64] = {};
          mAccepted =
              poll(&ready, 1, 0) == 1 && std::fgets(line, sizeof line, mOutput) && std::strcmp(line, "accepted\n") == 0;
          return mAccepted;
        },
        seconds);
  }

  // Drags from the program's point to the target's and lets go once the
  // target has accepted, handling this process's events throughout. The
  // program hears that the target accepts only in answer to a move over it,
  // and on a loaded machine xdotool's moves may all have come before the
  // program's drag began: while no answer comes, the pointer moves a pixel
  // and back now and then, as a hand would, which makes the program ask
  // again. A loaded two-core machine running the sanitizer build under the
  // emulator is given minutes. A press that the program never heard as the
  // start of a drag (on a machine loaded at the suite's start it can come
  // while the program is still busy showing its window) leaves nothing to
  // accept: after a minute without an answer the button is let go and the
  // drag is made again from the start.
  void DragTo(GdkPoint target) {
    // The target's drop registration reaches the server before the drag does.
    gdk_flush();
    RunWhileHandlingEvents(DragPressAndMoveCommand({GdkPoint{x, y}, target}));
    const gint64 deadline = g_get_monotonic_time() + 300 * G_USEC_PER_SEC;
    for (int unanswered = 1; !WaitUntilAccepted(20) && g_get_monotonic_time() < deadline; ++unanswered) {
      if (unanswered % 3 == 0) {
        std::fprintf(stderr, "the drag had no answer for a minute: it is made again\n");
        RunWhileHandlingEvents(DragReleaseCommand());
        RunWhileHandlingEvents(DragPressAndMoveCommand({GdkPoint{x, y}, target}));
        continue;
      }
      RunWhileHandlingEvents({"xdotool", "mousemove", std::to_string(target.x + 1), std::to_string(target.y), "sleep",
                              "0.15", "mousemove", std::to_string(target.x), std::to_string(target.y)});
    }
    EXPECT_TRUE(mAccepted) << "the target never accepted the drag";
    RunWhileHandlingEvents(DragReleaseCommand());
  }
  int x = 0;
  int y = 0;

 private:
  GPid mPid = 0;
  gint mInput = -1;
  FILE* mOutput = nullptr;
  bool mReady = false;
  bool mAccepted = false;
};
#endif

}  // namespace kq::test
