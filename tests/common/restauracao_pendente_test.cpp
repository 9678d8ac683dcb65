// A prepared copy takes the main database's place only when one is pending, the copy stands and
// nobody else is attached; the database it replaces is kept, and a refused swap touches nothing.
#include "common/restauracao_pendente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx {
namespace restauracao_pendente_teste {

// A file that can't be opened reads as empty text, so a missing database fails the comparison with
// "ATUAL" or "RESTAURADO".
QString conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void escreve(const QString& arquivo, const char* texto) {
    QFile f(arquivo);
    // ASSERT_TRUE leaves just this helper, which is why it returns void; the file is closed, and
    // its text written out, when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

TEST(RestauracaoPendente, OnlyAPendingCopyWithNobodyAttachedTakesThePlace) {
    struct Caso {
        const char* nome;
        bool marcada, copia, outros;
        const char* banco_depois;
        bool ainda_pendente;
        int guardados;
        const char* mensagem;  // the start of what is said; "" nothing
    };
    const Caso casos[] = {
        {"nothing pending", false, true, false, "ATUAL", false, 0, ""},
        {"another station attached", true, true, true, "ATUAL", true, 0, "A Cópia de Segurança Preparada não foi"},
        {"the copy gone", true, false, false, "ATUAL", false, 0, "A Restauração da Cópia de Segurança foi Cancelada"},
        {"pending and alone", true, true, false, "RESTAURADO", false, 1, "Cópia de Segurança Restaurada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own folder, so a kept database or a pending mark can't carry over to
        // the next.
        QTemporaryDir pasta;
        const QDir d(pasta.path());
        escreve(d.filePath(QStringLiteral("DADOS.FDB")), "ATUAL");
        if (c.copia) {
            escreve(d.filePath(QString::fromLatin1(kArquivoRestaurado)), "RESTAURADO");
        }
        if (c.marcada) {
            // The mark is set even when the copy is absent. That case must cancel and drop the
            // mark, while an attached station leaves it in place for another try.
            ASSERT_TRUE(marca_restauracao_pendente(pasta.path()));
        }
        const QString r = aplica_restauracao_pendente(pasta.path(), [&] { return c.outros; });
        // Every text starts with an empty string, so a case that expects silence needs isEmpty;
        // the others compare just the start of the message.
        EXPECT_TRUE(QString::fromUtf8(c.mensagem).isEmpty() ? r.isEmpty() : r.startsWith(QString::fromUtf8(c.mensagem)))
            << r.toStdString();
        EXPECT_EQ(conteudo(d.filePath(QStringLiteral("DADOS.FDB"))), QString::fromLatin1(c.banco_depois));
        EXPECT_EQ(d.exists(QStringLiteral("RESTAURACAO_PENDENTE")), c.ainda_pendente);
        // The middle of the kept file's name varies, hence the pattern.
        const QStringList guardados = d.entryList({QStringLiteral("DADOS_ANTES_RESTAURACAO_*.FDB")}, QDir::Files);
        // The size must be right before guardados[0] is read below.
        ASSERT_EQ(guardados.size(), c.guardados);
        if (c.guardados) {
            EXPECT_EQ(conteudo(d.filePath(guardados[0])), QStringLiteral("ATUAL"));
        }
    }
}

}  // namespace restauracao_pendente_teste
}  // namespace zx
