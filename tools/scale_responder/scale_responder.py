#!/usr/bin/env python3
"""A Toledo scale on a pseudo-terminal: answers each ENQ with STX + weight + ETX.

usage: scale_responder.py LINK MODE [GRAMS] [--digits N]
MODE: peso (GRAMS as the weight), instavel, negativo, sobrepeso, mudo (never answers).
LINK is a symlink created to the terminal's device; it is removed on exit.
"""
import os
import pty
import signal
import sys
import tty

ENQ, STX, ETX = b"\x05", b"\x02", b"\x03"


def main():
    args = sys.argv[1:]
    digits = 5
    if "--digits" in args:
        i = args.index("--digits")
        digits = int(args[i + 1])
        del args[i:i + 2]
    link, mode = args[0], args[1]
    grams = int(args[2]) if len(args) > 2 else 0
    field = {
        "peso": str(grams).zfill(digits),
        "instavel": "I" * digits,
        "negativo": "N" * digits,
        "sobrepeso": "S" * digits,
    }.get(mode)
    master, slave = pty.openpty()
    tty.setraw(slave)
    name = os.ttyname(slave)
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(name, link)

    def stop(*_):
        try:
            os.remove(link)
        finally:
            os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    print("pronto", flush=True)
    while True:
        data = os.read(master, 64)
        if not data:
            break
        for b in data:
            if bytes([b]) == ENQ and field is not None:
                os.write(master, STX + field.encode() + ETX)
    stop()


if __name__ == "__main__":
    main()
