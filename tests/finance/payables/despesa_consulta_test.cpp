// The expense lookup's typed searches: a digit searches numbers, a letter the supplier's name, the
// ticked date or description search its own column, a text that is no date leaves the list as it
// was, and an expense whose supplier is gone is still listed with an empty name.
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace {

enum Coluna { ColNumero = 0, ColEmissao, ColFornecedor, ColDocumento, ColDescricao, ColValor };

class ConsultaDespesaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        texto_retorno.clear();
        codigo_retorno = 0;
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (36, 'BORRACHARIA CENTRAL', '2')");
        // Expenses 1 to 30: suppliers in turn, one a day from 02/06/2024, descriptions A.. in reverse.
        for (int n = 1; n <= 30; ++n) {
            const int fornecedor = n == 30 ? 99 : n % 2 == 0 ? 36 : kFornecedor;
            executa(QStringLiteral("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DOCUMENTO, DESCRICAO, "
                                   "VALOR) VALUES (1, %1, %2, DATEADD(%1 DAY TO DATE '2024-06-01'), 'DOC%1', '%3', %1)")
                        .arg(n)
                        .arg(fornecedor)
                        .arg(QStringLiteral("DESPESA %1").arg(QChar(u'A' + (30 - n) % 26)) + QString::number(n))
                        .toStdString());
        }
    }
    void TearDown() override {
        d.reset();
        j.reset();
        ContasPagarTest::TearDown();
    }
    Driver& abre() {
        j = criaTela(QStringLiteral("frmcons_despesa"));
        d = std::make_unique<Driver>(j.get());
        QCoreApplication::processEvents();
        return *d;
    }
    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbconsulta")); }
    QStringList coluna(int c) {
        QStringList r;
        auto* m = grade()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            r << m->index(i, c).data().toString();
        }
        return r;
    }
    QString atual(int c) { return grade()->model()->index(grade()->currentIndex().row(), c).data().toString(); }
    void pesquisa(const QString& texto) {
        grade()->setFocus();
        comJanelas([&] { QTest::keyClicks(grade(), texto.left(1)); },
                   {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                       p.tecla(Qt::Key_Return);
                   }});
    }
    bool marcada(const char* caixa) { return d->controle<QCheckBox>(QString::fromLatin1(caixa))->isChecked(); }

    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ConsultaDespesaTest, TypedSearchesByNumberSupplierDateAndDescription) {
    abre();
    // The newest expense, whose supplier is gone, is listed with an empty name.
    EXPECT_EQ(atual(ColNumero), QStringLiteral("30"));
    EXPECT_EQ(atual(ColFornecedor), QString());
    // A digit searches numbers from it upwards.
    pesquisa(QStringLiteral("12"));
    EXPECT_FALSE(marcada("cbfornecedor"));
    EXPECT_EQ(coluna(ColNumero).value(0), QStringLiteral("12"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("12"));
    // A letter switches to the supplier's name: the first of that supplier by date.
    pesquisa(QStringLiteral("BORR"));
    EXPECT_TRUE(marcada("cbfornecedor"));
    EXPECT_EQ(atual(ColFornecedor), QStringLiteral("BORRACHARIA CENTRAL"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("2"));
    EXPECT_FALSE(coluna(ColFornecedor).contains(QString())) << "the supplier search leaves out the gone supplier";
    // The issue date from the date typed.
    d->tecla(Qt::Key_F3);
    EXPECT_TRUE(marcada("cbemissao"));
    EXPECT_FALSE(marcada("cbfornecedor"));
    pesquisa(QStringLiteral("20062024"));
    EXPECT_EQ(atual(ColEmissao), QStringLiteral("20/06/2024"));
    EXPECT_EQ(atual(ColNumero), QStringLiteral("19"));
    // A text that is no date: the message, and the list as it was.
    const QStringList antes = coluna(ColNumero);
    mensagens();
    comJanelas([&] { QTest::keyClicks(grade(), QStringLiteral("3")); }, {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção: Data da Emissão não Informado ou Inválido. Verifique...")));
    EXPECT_EQ(coluna(ColNumero), antes);
    // The description from the text typed.
    d->tecla(Qt::Key_F4);
    EXPECT_TRUE(marcada("cbdescricao"));
    EXPECT_FALSE(marcada("cbemissao"));
    pesquisa(QStringLiteral("DESPESA C"));
    EXPECT_TRUE(atual(ColDescricao).startsWith(QStringLiteral("DESPESA C"))) << atual(ColDescricao).toStdString();
    EXPECT_EQ(atual(ColNumero), QStringLiteral("2"));
}

}  // namespace
}  // namespace zx::test
