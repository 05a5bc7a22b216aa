"""A built program run for the Python tests that check its command line."""

import subprocess
import tempfile


def run_program(command, stdin=b"", cwd=None, timeout=120):
    """The exit status, standard output and standard error of `command`,
    given `stdin`. The output goes to files, not pipes: a Wine server that
    the run starts would hold a pipe open for seconds after the program
    has ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(command, input=stdin, stdout=out, stderr=err, timeout=timeout,
                              check=False, cwd=cwd)
        out.seek(0)
        err.seek(0)
        return done.returncode, out.read(), err.read()
