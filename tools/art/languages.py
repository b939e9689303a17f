"""The game's languages as its label table lists them (assets/i18n/labels.tsv, one row a
language, which the game checks against its own list of languages at start-up)."""

import os

LABELS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "assets", "i18n", "labels.tsv"))


def language_names():
    """The name of each language, in index order (index 1 first)."""
    with open(LABELS, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    return [row[1] for row in rows if len(row) > 1]


LANGUAGE_COUNT = len(language_names())
