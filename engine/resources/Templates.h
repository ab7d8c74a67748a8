#pragma once
// Templates: code-registered builders of scene-object trees, keyed by resource
// path (for a board, the board folder plus the type name). A board's template
// is registered from the same source file as the board's class.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;
class Transform;

class Templates {
 public:
  // Creates the tree under `parent` (null: a root) and returns its root object.
  // The builder sets the root's own local placement, which instantiation keeps.
  using Builder = std::function<SceneObject*(Transform* parent)>;

  static Templates& shared();
  void add(std::string path, Builder builder);
  bool has(std::string_view path) const;
  // Null (and an error naming the template) when no template has that path or its builder fails.
  SceneObject* instantiate(std::string_view path, Transform* parent = nullptr) const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

struct TemplateRegistration {
  TemplateRegistration(std::string path, Templates::Builder builder) {
    Templates::shared().add(std::move(path), std::move(builder));
  }
};

}  // namespace engine
