"""launcher-brand: a publisher's brand folder in, the launcher's resources out (see cli.py)."""
