"""A mock play scene made of the finished sheets, to judge the pieces together at 1:1."""
