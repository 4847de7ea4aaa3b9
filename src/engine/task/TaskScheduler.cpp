#include "engine/task/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace rubble {

void Task::promise_type::unhandled_exception() {
  std::string where = state && state->ownerObject ? " on '" + state->ownerObject->name + "'" : "";
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("stepped task" + where + " stopped by an exception: " + e.what());
  } catch (...) {
    Log::Error("stepped task" + where + " stopped by an unknown exception");
  }
}

void TaskAwait::await_suspend(Task::Handle h) const {
  TaskState* state = h.promise().state;
  state->scheduler->Wait(*state, kind, seconds);
}

void TaskHandle::await_suspend(Task::Handle waiting) const {
  TaskState* waiter = waiting.promise().state;
  if (auto target = state_.lock()) waiter->scheduler->WaitFor(*waiter, *target);
}

TaskScheduler::~TaskScheduler() { StopAll(); }

TaskHandle TaskScheduler::Start(Task task, Component& owner) {
  Task::Handle h = task.Release();
  if (!h) return {};
  auto state = std::make_shared<TaskState>();
  state->handle = h;
  state->scheduler = this;
  state->owner = &owner;
  state->ownerObject = &owner.gameObject();
  state->self = state;
  h.promise().state = state.get();
  tasks_.push_back(state);
  TaskHandle handle(state);
  Resume(*state);
  return handle;
}

void TaskScheduler::Resume(TaskState& state) {
  if (state.finished) return;
  auto keepAlive = state.self.lock();
  state.wait = TaskWait::None;
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.stopRequested || state.handle.done()) Finish(state);
}

void TaskScheduler::Finish(TaskState& state) {
  if (state.finished) return;
  state.finished = true;
  state.handle.destroy();
  state.handle = {};
  auto waiters = std::move(state.waiters);
  for (auto& waiter : waiters)
    if (!waiter->finished && waiter->wait == TaskWait::OtherTask) Resume(*waiter);
}

void TaskScheduler::Stop(const std::shared_ptr<TaskState>& state) {
  if (!state || state->finished) return;
  // A task that is on the call stack (it stopped itself, or a task it started did) ends when
  // control returns to the scheduler.
  if (state->running) {
    state->stopRequested = true;
    return;
  }
  Finish(*state);
}

void TaskScheduler::StopOwnedBy(const Component& owner) {
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->owner == &owner) Stop(std::shared_ptr<TaskState>(tasks_[i]));
}

void TaskScheduler::StopOwnedBy(const GameObject& object) {
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->ownerObject == &object) Stop(std::shared_ptr<TaskState>(tasks_[i]));
}

void TaskScheduler::StopAll() {
  for (size_t i = 0; i < tasks_.size(); ++i) Stop(std::shared_ptr<TaskState>(tasks_[i]));
}

void TaskScheduler::Wait(TaskState& state, TaskWait kind, double seconds) {
  state.wait = kind;
  state.registeredFrame = Time::frameCount();
  auto self = state.self.lock();
  switch (kind) {
    case TaskWait::Seconds:
      state.resumeAt = Time::frameTimeAsDouble() + seconds;
      frameWaits_.push_back(self);
      break;
    case TaskWait::RealSeconds:
      state.resumeAt = Time::unscaledTimeAsDouble() + seconds;
      frameWaits_.push_back(self);
      break;
    case TaskWait::NextFrame: frameWaits_.push_back(self); break;
    case TaskWait::EndOfPhysicsStep: physicsWaits_.push_back(self); break;
    case TaskWait::EndOfFrame: endOfFrameWaits_.push_back(self); break;
    case TaskWait::None:
    case TaskWait::OtherTask: break;
  }
}

void TaskScheduler::WaitFor(TaskState& waiter, TaskState& target) {
  waiter.wait = TaskWait::OtherTask;
  target.waiters.push_back(waiter.self.lock());
}

bool TaskScheduler::Ready(const TaskState& s) {
  if (Time::frameCount() <= s.registeredFrame) return false;
  constexpr double kSlack = 1e-7;  // sums of float frame lengths
  switch (s.wait) {
    case TaskWait::NextFrame: return true;
    case TaskWait::Seconds: return Time::frameTimeAsDouble() + kSlack >= s.resumeAt;
    case TaskWait::RealSeconds: return Time::unscaledTimeAsDouble() + kSlack >= s.resumeAt;
    default: return false;
  }
}

void TaskScheduler::ResumeList(std::vector<std::shared_ptr<TaskState>>& list, bool checkReady, const OwnerFilter* runs) {
  // Tasks that begin waiting while this list runs go to a fresh list and wait their turn.
  std::vector<std::shared_ptr<TaskState>> current;
  current.swap(list);
  std::vector<std::shared_ptr<TaskState>> notYet;
  for (auto& state : current) {
    if (state->finished) continue;
    if ((checkReady && !Ready(*state)) || (runs && state->owner && !(*runs)(*state->owner))) {
      notYet.push_back(state);
      continue;
    }
    Resume(*state);
  }
  notYet.insert(notYet.end(), list.begin(), list.end());
  list.swap(notYet);
}

void TaskScheduler::ResumeFrameWaits(const OwnerFilter* runs) { ResumeList(frameWaits_, true, runs); }
void TaskScheduler::ResumePhysicsWaits() { ResumeList(physicsWaits_, false); }
void TaskScheduler::ResumeEndOfFrame(const OwnerFilter* runs) { ResumeList(endOfFrameWaits_, false, runs); }

void TaskScheduler::Compact() {
  std::erase_if(tasks_, [](const auto& s) { return s->finished; });
}

int TaskScheduler::runningCount() const {
  return int(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace rubble
