"""The README's section for Python users, run as written: every output it shows is the
package's, and its figure is drawn."""

import doctest
import os
import re

import pytest


def python_section(source_dir):
    with open(os.path.join(source_dir, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    start = text.index("## Python: `import brinovex`")
    end = text.index("\n## ", start + 1)
    return text[start:end]


def test_readme_session(source_dir, tmp_path, monkeypatch):
    pytest.importorskip("matplotlib")
    section = python_section(source_dir)
    blocks = re.findall(r"```python\n(.*?)```", section, re.S)
    assert blocks, "the section holds its session"
    monkeypatch.chdir(tmp_path)
    test = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, "README", "README.md", 0)
    report = []
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test, out=report.append)
    assert runner.failures == 0, "".join(report)
    with open(tmp_path / "isochores.png", "rb") as figure:
        header = figure.read(24)
    assert header.startswith(b"\x89PNG\r\n\x1a\n")
    width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
    assert (width, height) == (700, 500)
