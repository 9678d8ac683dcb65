// Every screen the program's code opens by name (a literal or a named constant handed to an
// open-by-name routine, anywhere in src/) is one the program itself registers. A test screen
// standing in for a missing one would let a dead key pass; this reads the program's registry
// after its own start-up registration.

#include "app/registro_telas.h"
#include "main/telas_zentorix.h"
#include "support/janela_teste.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace zx {
namespace {

class TelasPorNomeTest : public test::JanelaTest {};

// Literals handed straight to a routine that opens a screen by its name.
struct Aberto {
    QString tela;
    QString onde;
};

std::vector<Aberto> abertosPorNome(const QString& fonte) {
    std::vector<Aberto> abertos;
    static const QString rotinas =
        QStringLiteral(R"re(\b(?:abreTela|abre_tela_ou_avisa|criaTela|abreOuAvisa|abreFilha)\(\s*)re") +
        QStringLiteral(R"re((?:QStringLiteral|QLatin1String|QString::fromLatin1|tpv)?\(?\s*)re");
    static const QRegularExpression chamada(rotinas + QStringLiteral(R"re("(frm\w+)")re"));
    // Screen names kept in a named constant: counted where the constant is handed to a routine.
    static const QRegularExpression constante(QStringLiteral(
        R"re(\b(k\w+)(?:\[\])?\s*(?:=|\()\s*(?:QStringLiteral|QLatin1String)?\(?\s*"(frm\w+)")re"));
    QDirIterator it(fonte, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(f.readAll());
        const auto onde = [&](qsizetype pos) {
            return caminho.mid(fonte.size() + 1) + QLatin1Char(':') +
                   QString::number(texto.left(pos).count(QLatin1Char('\n')) + 1);
        };
        for (auto m = chamada.globalMatch(texto); m.hasNext();) {
            const auto r = m.next();
            abertos.push_back({r.captured(1).toLower(), onde(r.capturedStart())});
        }
        for (auto m = constante.globalMatch(texto); m.hasNext();) {
            const auto r = m.next();
            const QRegularExpression uso(rotinas + QRegularExpression::escape(r.captured(1)) +
                                         QStringLiteral(R"re(\b)re"));
            if (const auto u = uso.match(texto); u.hasMatch()) {
                abertos.push_back({r.captured(2).toLower(), onde(u.capturedStart())});
            }
        }
    }
    return abertos;
}

TEST_F(TelasPorNomeTest, EveryScreenOpenedByNameIsRegisteredByTheProgram) {
    registra_telas_zentorix();
    const QString fonte = QStringLiteral(ZX_FONTE_PROGRAMA "/src");
    const auto abertos = abertosPorNome(fonte);
    // The scan must see the known callers, or it proves nothing.
    ASSERT_GT(abertos.size(), 150u);
    QStringList faltam;
    for (const Aberto& a : abertos) {
        if (!telaRegistrada(a.tela)) {
            faltam << a.tela + QStringLiteral(" (") + a.onde + QLatin1Char(')');
        }
    }
    EXPECT_TRUE(faltam.isEmpty()) << "opened by name, never registered:\n  "
                                  << faltam.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
}  // namespace zx
