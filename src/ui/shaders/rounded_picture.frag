#version 440
// A picture drawn straight from its texture with rounded corners: the corners' edges are smoothed
// over one pixel of the box, and the bottom corners may have a radius of their own.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The box in pixels.
    vec2 boxSize;
    // How much of the picture the box shows, across and down, about its centre: below 1 where
    // the picture is cropped to fill the box.
    vec2 shownPart;
    float topCorner;
    float bottomCorner;
};
layout(binding = 1) uniform sampler2D image;

void main()
{
    vec2 fromCentre = (qt_TexCoord0 - 0.5) * boxSize;
    float radius = fromCentre.y > 0.0 ? bottomCorner : topCorner;
    // Signed distance from the rounded box's edge, negative inside.
    vec2 pastCorner = abs(fromCentre) - (0.5 * boxSize - radius);
    float outside = length(max(pastCorner, 0.0)) + min(max(pastCorner.x, pastCorner.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    vec2 at = 0.5 + (qt_TexCoord0 - 0.5) * shownPart;
    fragColor = texture(image, at) * (coverage * qt_Opacity);
}
