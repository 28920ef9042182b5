"""The sample maker's artwork drawn with Pillow: the drawing the sample brand's finished pictures
were made with, which the brand tool's own drawing is held to in the tests."""
