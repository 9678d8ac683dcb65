#!/usr/bin/env python3
"""The unity-batch name check: which pairs of sources it refuses and which it lets through."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake",
                      "check-unity.py")

# (case, first file, second file, refused?)
CASES = [
    ("same anonymous-namespace function",
     "namespace { int f() { return 1; } }", "namespace { int f() { return 2; } }", True),
    ("same static variable", "static int n = 1;", "static int n = 2;", True),
    ("same unscoped enumerator",
     "namespace { enum A { Um, Dois }; }", "namespace { enum B { Tres, Um }; }", True),
    ("scoped enumerators stay in their enum",
     "namespace { enum class A { Um }; }", "namespace { enum class B { Um }; }", False),
    ("macro left defined", "#define LIMITE 3\n", "#define LIMITE 4\n", True),
    ("macro undefined at the end", "#define LIMITE 3\n#undef LIMITE\n", "#define LIMITE 4\n",
     False),
    ("same name in different named namespaces",
     "namespace a { namespace { int f(); } }", "namespace b { namespace { int f(); } }", False),
    ("a class member of a header's class is not local",
     "int X::f() { return 1; }", "int X::f() { return 2; }", False),
    ("test macros are not names",
     "namespace { TEST(Caso, Um) {} TEST_F(Fixa, Dois) {} }",
     "namespace { TEST(Caso, Tres) {} TEST_F(Fixa, Quatro) {} }", False),
    ("the same fixture class twice",
     "namespace { class Fixa : public ::testing::Test {}; }",
     "namespace { class Fixa : public ::testing::Test {}; }", True),
    ("the same alias of the same type",
     "namespace { using Linha = std::vector<int>; }",
     "namespace { using Linha = std::vector<int>; }", False),
    ("one alias of two types",
     "namespace { using Linha = std::vector<int>; }",
     "namespace { using Linha = std::vector<long>; }", True),
    ("a digit separator is not a character literal",
     "namespace { int a = 1'000; int f(); }", "namespace { int g(); }", False),
]


class VerificaUnity(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as d:
            for name, first, second, refused in CASES:
                with self.subTest(name):
                    a = os.path.join(d, "a.cpp")
                    b = os.path.join(d, "b.cpp")
                    stamp = os.path.join(d, "stamp")
                    for path, text in ((a, first), (b, second)):
                        with open(path, "w") as f:
                            f.write(text + "\n")
                    if os.path.exists(stamp):
                        os.remove(stamp)
                    r = subprocess.run([sys.executable, SCRIPT, stamp, "alvo", a, b],
                                       capture_output=True, text=True)
                    self.assertEqual(r.returncode != 0, refused, r.stderr)
                    # The stamp is what lets the build go on: written only when nothing clashes.
                    self.assertEqual(os.path.exists(stamp), not refused)
                    if refused:
                        self.assertIn("b.cpp", r.stderr)
                        self.assertIn("a.cpp", r.stderr)


if __name__ == "__main__":
    unittest.main()
