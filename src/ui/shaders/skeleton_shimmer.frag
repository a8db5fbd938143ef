#version 440
// The loading skeleton in one pass: the shapes' coverage filled with a band of light colour on
// the base colour, the band sweeping from beyond the left edge to beyond the right as sweep goes
// from 0 to 1.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float sweep;
    vec4 base;
    vec4 light;
};
layout(binding = 1) uniform sampler2D shapes;

void main()
{
    // Where this point lies along the band, which spans one width and ends at 2 * sweep widths.
    float along = clamp(qt_TexCoord0.x - 2.0 * sweep + 1.0, 0.0, 1.0);
    vec4 colour = mix(base, light, 1.0 - abs(2.0 * along - 1.0));
    fragColor = colour * (texture(shapes, qt_TexCoord0).a * qt_Opacity);
}
