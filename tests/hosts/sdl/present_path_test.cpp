// Which path the window host presents through: the player's SDL settings as they stand, the
// software framebuffer for the first picture, and afterwards the framebuffer unless OpenGL draws
// on a graphics processor.
#include "hosts/sdl/present_path.h"

#include <gtest/gtest.h>

namespace hosts::sdl {
namespace {

struct RendererCase {
  const char* name;
  bool software;
};

class SoftwareRasteriser : public ::testing::TestWithParam<RendererCase> {};

TEST_P(SoftwareRasteriser, IsKnownByTheRenderersName) {
  EXPECT_EQ(is_software_rasteriser(GetParam().name), GetParam().software) << GetParam().name;
  EXPECT_EQ(present_path_for(std::string(GetParam().name)).path,
            GetParam().software ? PresentPath::kFramebuffer : PresentPath::kRenderer);
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareRasteriser,
    ::testing::Values(
        RendererCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, RendererCase{"softpipe", true},
        RendererCase{"Mesa X11 swrast", true}, RendererCase{"Software Rasterizer", true},
        RendererCase{"Google SwiftShader", true}, RendererCase{"GDI Generic", true},
        RendererCase{"Apple Software Renderer", true},
        RendererCase{"Microsoft Basic Render Driver", true}, RendererCase{"LLVMPIPE", true},
        // A graphics processor whose driver is built with LLVM too.
        RendererCase{"AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49)", false},
        RendererCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        RendererCase{"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        RendererCase{"virgl (llvm-free host)", false}));

TEST(PresentPath, WithoutOpenGLTheFramebufferIsUsed) {
  PresentChoice choice = present_path_for(std::nullopt);
  EXPECT_EQ(choice.path, PresentPath::kFramebuffer);
  EXPECT_FALSE(choice.ask_opengl);
}

struct SettingsCase {
  const char* name;
  PresentSettings settings;
  PresentPath path;
  bool ask_opengl;
};

class FirstPresentPath : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(FirstPresentPath, FollowsThePlayersSettingsOrStartsOnTheFramebuffer) {
  PresentChoice choice = first_present_path(GetParam().settings);
  EXPECT_EQ(choice.path, GetParam().path);
  EXPECT_EQ(choice.ask_opengl, GetParam().ask_opengl);
  EXPECT_FALSE(choice.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FirstPresentPath,
    ::testing::Values(
        SettingsCase{"Default", {}, PresentPath::kFramebuffer, true},
        SettingsCase{"RenderDriver", {"opengl", ""}, PresentPath::kRenderer, false},
        SettingsCase{"SoftwareRenderer", {"software", ""}, PresentPath::kRenderer, false},
        SettingsCase{"FramebufferAcceleration", {"", "1"}, PresentPath::kFramebuffer, false},
        SettingsCase{"Both", {"opengl", "0"}, PresentPath::kRenderer, false}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hosts::sdl
