/*
 * Checks the making and verifying of password hashes, stored as text of four parts separated by
 * "$": scheme, iterations, salt and hash. The tests go through a round trip, a known vector,
 * damaged texts that must be refused, and the random password generator.
 */
#include "database/schema/senha_hash.h"

#include <gtest/gtest.h>

namespace zx::schema {
namespace {

TEST(PasswordHash, TheRightPasswordVerifiesAndAnyOtherDoesNot) {
    // The second argument is the iteration count, which reappears in the stored text; a low count
    // keeps the test quick.
    const QString armazenado = geraHashSenha(QStringLiteral("Segredo-ção1"), 1000);
    EXPECT_TRUE(armazenado.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_FALSE(armazenado.contains(QStringLiteral("Segredo")));
    EXPECT_TRUE(verificaSenha(QStringLiteral("Segredo-ção1"), armazenado));
    // Only the case of the first letter differs, and that must be enough to fail.
    EXPECT_FALSE(verificaSenha(QStringLiteral("segredo-ção1"), armazenado));
    EXPECT_FALSE(verificaSenha(QString(), armazenado));
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
    // Password and iteration count are the same in both calls, so only the salt can make the
    // results differ.
    EXPECT_NE(geraHashSenha(QStringLiteral("x"), 1000), geraHashSenha(QStringLiteral("x"), 1000));
}

TEST(PasswordHash, AKnownVectorVerifies) {
    // PBKDF2-HMAC-SHA256("password", "salt", 1 iteration), the published test vector
    EXPECT_TRUE(verificaSenha(
        QStringLiteral("password"),
        QStringLiteral("pbkdf2-sha256$1$c2FsdA==$Eg+2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs=")));
}

struct Armazenado {
    const char* caso;
    const char* texto;
};
// All of these are tried with the typed password "password". The second entry is that very text,
// so any fallback to plain comparison would let it through.
const Armazenado armazenadosInvalidos[] = {
    {"plaintext left by an old database", "senha"},
    {"plaintext equal to the typed password", "password"},
    {"other scheme", "md5$1$c2FsdA==$EgxHMOdyEqbXOybzn/gd6pCq6DhuBlHsRMSTPO4hW4s="},
    {"zero iterations", "pbkdf2-sha256$0$c2FsdA==$EgxHMOdyEqbXOybzn/gd6pCq6DhuBlHsRMSTPO4hW4s="},
    {"absurd iterations",
     "pbkdf2-sha256$999999999$c2FsdA==$EgxHMOdyEqbXOybzn/gd6pCq6DhuBlHsRMSTPO4hW4s="},
    {"broken base64", "pbkdf2-sha256$1$c2Fsd!==$EgxHMOdyEqbXOybzn/gd6pCq6DhuBlHsRMSTPO4hW4s="},
    {"empty hash", "pbkdf2-sha256$1$c2FsdA==$"},
    {"too many parts", "pbkdf2-sha256$1$c2FsdA==$EgxHMOdyEqbXOybzn/gd6pCq6DhuBlHsRMSTPO4hW4s=$x"},
};

TEST(PasswordHash, AnythingButAWellFormedHashNeverVerifies) {
    for (const auto& a : armazenadosInvalidos) {
        SCOPED_TRACE(a.caso);
        // Malformed text must give false; an exception thrown here would fail the test too.
        EXPECT_FALSE(verificaSenha(QStringLiteral("password"), QString::fromLatin1(a.texto)));
    }
}

TEST(PasswordHash, RandomPasswordsHaveTheLengthAndDiffer) {
    const QString a = geraSenhaAleatoria(20);
    EXPECT_EQ(a.size(), 20);
    EXPECT_NE(a, geraSenhaAleatoria(20));
    for (QChar c : a) {
        // Only letters and digits are allowed, so no punctuation or blanks turn up in a password
        // someone has to type.
        EXPECT_TRUE(c.isLetterOrNumber());
    }
}

}  // namespace
}  // namespace zx::schema
