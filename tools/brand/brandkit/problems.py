"""Errors and warnings found in a brand, kept in order, each a message id with its values."""

import sys

from . import messages

ERROR, WARNING = "error", "warning"


class Problems:
    def __init__(self):
        self.items = []

    def error(self, message_id, **values):
        self.items.append((ERROR, message_id, values))

    def warning(self, message_id, **values):
        self.items.append((WARNING, message_id, values))

    @property
    def errors(self):
        return sum(1 for level, _, _ in self.items if level == ERROR)

    @property
    def warnings(self):
        return sum(1 for level, _, _ in self.items if level == WARNING)

    def lines(self):
        for level, message_id, values in self.items:
            yield f"{messages.text('level.' + level)}: {messages.text(message_id, **values)}"

    def print(self, stream=None):
        stream = stream or sys.stderr
        for line in self.lines():
            print(line, file=stream)
