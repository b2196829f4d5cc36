#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>

namespace sy {

// A linked GLSL program with its uniform locations looked up once by name.
class GlProgram {
  public:
    // Compiles and links; a failure is a programmer error and aborts with the driver's log.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    void Set(const char* uniform, const glm::mat4& m);
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, glm::vec4 v);
    void Set(const char* uniform, glm::vec3 v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);

  private:
    int Location(const char* uniform);

    std::string name_;
    unsigned int program_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace sy
