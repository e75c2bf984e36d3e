#pragma once
// Key-frame animations of one value over frames.
#include <vector>

namespace engine {

class Tween {
 public:
  enum class Ease { Linear, QuadOut };
  explicit Tween(Ease ease = Ease::Linear) : ease_(ease) {}
  // Keys must be added in increasing frame order.
  void addKey(float frame, float value);
  // Between keys (t0, p) and (t1, q) with u = (t - t0) / (t1 - t0): linear p + (q - p) u,
  // quadratic ease-out p + (q - p)(2u - u^2). Before the first key its value, after the last its value.
  float value(float frame) const;
  bool empty() const { return keys_.empty(); }

 private:
  struct Key {
    float frame, value;
  };
  Ease ease_;
  std::vector<Key> keys_;
};

}  // namespace engine
