#pragma once
// Runs the stepped tasks of one scene at the frame loop's resume points. Order within a
// resume point is the order in which the tasks began waiting.
#include <functional>
#include <memory>
#include <vector>

#include "engine/task/Task.h"

namespace rubble {

class TaskScheduler {
 public:
  TaskScheduler() = default;
  TaskScheduler(const TaskScheduler&) = delete;
  ~TaskScheduler();

  TaskHandle Start(Task task, Component& owner);
  void Stop(const std::shared_ptr<TaskState>& state);
  void StopOwnedBy(const Component& owner);
  void StopOwnedBy(const GameObject& object);
  void StopAll();

  // Frame loop resume points. With `runs`, only tasks whose owner it accepts resume; the others
  // keep waiting (a suspended simulation's, Scene::SuspendSimulation).
  using OwnerFilter = std::function<bool(const Component&)>;
  void ResumeFrameWaits(const OwnerFilter* runs = nullptr);  // after Update: NextFrame, Seconds, RealSeconds
  void ResumePhysicsWaits();                                 // after each physics step
  void ResumeEndOfFrame(const OwnerFilter* runs = nullptr);  // after render
  void Compact();            // drops finished tasks; end of frame

  int runningCount() const;

  // Called by the awaitables.
  void Wait(TaskState& state, TaskWait kind, double seconds);
  void WaitFor(TaskState& waiter, TaskState& target);

 private:
  void Resume(TaskState& state);
  void Finish(TaskState& state);
  static bool Ready(const TaskState& state);
  void ResumeList(std::vector<std::shared_ptr<TaskState>>& list, bool checkReady, const OwnerFilter* runs = nullptr);

  std::vector<std::shared_ptr<TaskState>> tasks_;
  std::vector<std::shared_ptr<TaskState>> frameWaits_, physicsWaits_, endOfFrameWaits_;
};

}  // namespace rubble
