// Every main-menu entry opens a screen the program registers, or stands on the list of
// screens still to come (telas_a_fazer.txt), which later work only shortens.

#include "app/arvore_menu.h"
#include "app/inicializacao.h"
#include "app/registro_telas.h"
#include "registrations/registro_cadastros.h"
#include "admin/registro_admin.h"
#include "printing/telas_impressao.h"
#include "purchasing/telas_compras.h"
#include "stock/telas_estoque.h"
#include "sales/gerenciar_nfe.h"
#include "support/janela_teste.h"

#include <QDialog>
#include <QFile>
#include <QSet>

namespace zx {
namespace {

QSet<QString> telasAFazer() {
    QFile f(qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/app/telas_a_fazer.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QSet<QString> l;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QString t = QString::fromUtf8(linha).trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) {
            l.insert(t);
        }
    }
    return l;
}

class MenuTelasTest : public test::JanelaTest {};

TEST_F(MenuTelasTest, EveryEntryOpensARegisteredScreenOrIsStillToCome) {
    registra_telas_shell();
    registra_telas_cadastros();
    registra_telas_admin();
    printing::registra_telas_impressao();
    registra_telas_vendas();
    registra_telas_compras();
    registra_telas_estoque();
    const QSet<QString> aFazer = telasAFazer();
    ASSERT_FALSE(aFazer.isEmpty());
    int abertas = 0;
    for (const EntradaMenu& e : arvore_menu()) {
        const QString janela = janela_entrada(e).toLower();
        if (janela.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(janela.toStdString());
        if (aFazer.contains(janela)) {
            // Once registered, it comes off the list.
            EXPECT_FALSE(telaRegistrada(janela)) << "registered: take it off telas_a_fazer.txt";
            continue;
        }
        ASSERT_TRUE(telaRegistrada(janela)) << "neither registered nor on telas_a_fazer.txt";
        auto tela = criaTela(janela);
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->objectName().toLower(), janela);
        ++abertas;
    }
    EXPECT_GE(abertas, 13);
}

}  // namespace
}  // namespace zx
