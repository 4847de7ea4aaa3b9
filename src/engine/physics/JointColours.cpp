// Joint rows of a large island solved by colour, on the caller's thread and one worker.
//
// Gauss-Seidel solves the rows one after another; two rows may be solved at once only when
// they touch different bodies. Joints are coloured greedily in the order Bullet laid them out
// (the lowest colour neither of its moving bodies has yet), so each colour is a set of joints
// with disjoint bodies. A pass solves colour after colour; the worker takes the second half
// of each colour's rows and the caller the first, and the next colour waits for both. Since
// no two joints of a colour share a body, the outcome is the same whichever thread runs
// first, and the same as solving the colours in order on one thread. The colour order is not
// Bullet's order, so one thread (the default) and two give different, each repeatable, results.
//
// The worker spins between colours (a pass hands over a colour every few microseconds) and
// sleeps on an atomic between steps.
#include <atomic>
#include <thread>

#include "engine/physics/PhysicsInternal.h"

namespace rubble::physics_detail {

class SolverWorker {
 public:
  explicit SolverWorker(JointWarmSolver& solver) : solver_(solver), thread_([this] { Run(); }) {}
  ~SolverWorker() {
    stop_.store(true, std::memory_order_relaxed);
    Post(0, 0, 0);
    thread_.join();
  }
  SolverWorker(const SolverWorker&) = delete;
  SolverWorker& operator=(const SolverWorker&) = delete;

  // Hands the worker groups order_[from..to) of pass `iteration`.
  void Post(int from, int to, int iteration) {
    from_ = from, to_ = to, iteration_ = iteration;
    done_.store(false, std::memory_order_relaxed);
    job_.fetch_add(1, std::memory_order_release);
    job_.notify_one();
  }
  // Waits for the posted share; the largest squared change of impulse in it.
  btScalar Wait() {
    for (int spin = 0; !done_.load(std::memory_order_acquire); ++spin)
      if (spin < 2000)
        Pause();
      else
        std::this_thread::yield();  // the worker lost its core: let it have this one
    return residual_;
  }

 private:
  static void Pause() { __builtin_ia32_pause(); }
  void Run() {
    std::uint32_t seen = 0;
    for (;;) {
      // Spin a while for the next colour, then sleep until the next step.
      for (int spin = 0; spin < 4000 && job_.load(std::memory_order_acquire) == seen; ++spin)
        if (spin < 2000)
          Pause();
        else
          std::this_thread::yield();
      job_.wait(seen, std::memory_order_acquire);
      seen = job_.load(std::memory_order_acquire);
      if (stop_.load(std::memory_order_relaxed)) return;
      residual_ = solver_.SolveGroups(from_, to_, iteration_);
      done_.store(true, std::memory_order_release);
    }
  }

  JointWarmSolver& solver_;
  std::atomic<std::uint32_t> job_{0};
  std::atomic<bool> done_{true};
  std::atomic<bool> stop_{false};
  int from_ = 0, to_ = 0, iteration_ = 0;
  btScalar residual_ = 0;
  std::thread thread_;  // last: it starts once the rest is in place
};

JointWarmSolver::JointWarmSolver(float factor, int threads, float impactSpeed)
    : factor_(factor), impactSpeed_(impactSpeed) {
  if (threads > 1) worker_ = std::make_unique<SolverWorker>(*this);
}

JointWarmSolver::~JointWarmSolver() = default;

// After the base set the rows up: groups the rows by joint, and colours the joints of a large
// island. Their rows' pass counts move into the groups, so the base's own pass skips them.
void JointWarmSolver::ColourJoints() {
  coloured_ = false;
  const int rows = m_tmpSolverNonContactConstraintPool.size();
  if (!worker_ || rows < kMinColouredRows) return;
  groups_.clear();
  for (int first = 0; first < rows;) {
    const btSolverConstraint& head = m_tmpSolverNonContactConstraintPool[first];
    int end = first + 1;
    while (end < rows && m_tmpSolverNonContactConstraintPool[end].m_originalContactPoint == head.m_originalContactPoint) ++end;
    groups_.push_back({first, end - first, head.m_overrideNumSolverIterations});
    first = end;
  }
  // Colours of each solver body (bit k: a joint of colour k moves it); 64 at most, and the
  // joints that find none free go last, in a colour of their own solved by one thread.
  constexpr int kColours = 64;
  bodyColours_.assign(size_t(m_tmpSolverBodyPool.size()), 0);
  std::vector<int> colourOf(groups_.size());
  std::vector<int> count(kColours + 1, 0);
  for (size_t g = 0; g < groups_.size(); ++g) {
    const btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[groups_[g].first];
    const bool movesA = m_tmpSolverBodyPool[row.m_solverBodyIdA].m_originalBody != nullptr;
    const bool movesB = m_tmpSolverBodyPool[row.m_solverBodyIdB].m_originalBody != nullptr;
    std::uint64_t used = (movesA ? bodyColours_[size_t(row.m_solverBodyIdA)] : 0) |
                         (movesB ? bodyColours_[size_t(row.m_solverBodyIdB)] : 0);
    int colour = used == ~std::uint64_t(0) ? kColours : __builtin_ctzll(~used);
    if (colour < kColours) {
      if (movesA) bodyColours_[size_t(row.m_solverBodyIdA)] |= std::uint64_t(1) << colour;
      if (movesB) bodyColours_[size_t(row.m_solverBodyIdB)] |= std::uint64_t(1) << colour;
    }
    colourOf[g] = colour;
    ++count[size_t(colour)];
  }
  colourStart_.assign(kColours + 2, 0);
  for (int c = 0; c <= kColours; ++c) colourStart_[size_t(c) + 1] = colourStart_[size_t(c)] + count[size_t(c)];
  order_.resize(groups_.size());
  std::vector<int> cursor(colourStart_.begin(), colourStart_.end() - 1);
  for (size_t g = 0; g < groups_.size(); ++g) order_[size_t(cursor[size_t(colourOf[g])]++)] = int(g);
  // Each colour split where half its rows lie on either side; the last colour stays whole.
  colourSplit_.assign(kColours + 1, 0);
  for (int c = 0; c <= kColours; ++c) {
    const int from = colourStart_[size_t(c)], to = colourStart_[size_t(c) + 1];
    int total = 0;
    for (int i = from; i < to; ++i) total += groups_[size_t(order_[size_t(i)])].rows;
    int split = from, half = 0;
    while (split < to && half * 2 < total) half += groups_[size_t(order_[size_t(split++)])].rows;
    colourSplit_[size_t(c)] = c == kColours ? to : split;
  }
  for (const RowGroup& g : groups_)
    for (int r = g.first; r < g.first + g.rows; ++r) m_tmpSolverNonContactConstraintPool[r].m_overrideNumSolverIterations = 0;
  coloured_ = true;
}

btScalar JointWarmSolver::SolveGroups(int from, int to, int iteration) {
  btScalar residual = 0;
  for (int i = from; i < to; ++i) {
    const RowGroup& g = groups_[size_t(order_[size_t(i)])];
    if (iteration >= g.passes) continue;
    for (int r = g.first; r < g.first + g.rows; ++r) {
      btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[r];
      const btScalar change = m_resolveSingleConstraintRowGeneric(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                                  m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
      residual = btMax(residual, change * change);
    }
  }
  return residual;
}

btScalar JointWarmSolver::SolveColours(int iteration) {
  btScalar residual = 0;
  const int colours = int(colourSplit_.size());
  for (int c = 0; c < colours; ++c) {
    const int from = colourStart_[size_t(c)], split = colourSplit_[size_t(c)], to = colourStart_[size_t(c) + 1];
    if (from == to) continue;
    const bool shared = worker_ && split < to;
    if (shared) worker_->Post(split, to, iteration);
    residual = btMax(residual, SolveGroups(from, shared ? split : to, iteration));
    if (shared) residual = btMax(residual, worker_->Wait());
  }
  return residual;
}

btScalar JointWarmSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  // Joints first, then contacts, as the base orders a pass; its own joint loop finds every
  // coloured row with no passes left.
  const btScalar joints = coloured_ ? SolveColours(iteration) : 0;
  const btScalar rest = btSequentialImpulseConstraintSolver::solveSingleIteration(
      iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  const btScalar impacts = iteration >= info.m_numIterations ? SolveImpacts() : 0;
  return btMax(btMax(joints, rest), impacts);
}

}  // namespace rubble::physics_detail
