// A new invoice: after another series is typed, typing the number of a stored invoice of that
// series opens it as stored, locked until "Alterar", and "Gravar" then changes that invoice only.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>

#include <memory>

namespace zx::test {
namespace numero_nota_serie_digitada {

class NumeroNotaSerieDigitadaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        empresa("SERIE_NOTA_FISCAL_VENDA = '1', UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL");
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                "COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS, NOME_CONTATO) VALUES (1, 1, 5, 'NF', '1', "
                "'NFE Pendente', 'ANTIGO')");
        // Series 7's invoice 3 holds a header the save's checks pass.
        clienteCompleto();
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                "COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS, NOME_CONTATO, CLIENTE, NOME_CLIENTE, ESTADO_CLIENTE, "
                "EMISSAO, DATA_SAIDA, NATUREZA_OPERACAO_01, DESCRICAO_NATUREZA_NOTA_01, VENDEDOR, NOME_VENDEDOR, "
                "MODALIDADE_FRETE, INSTRUCAO_COBRANCA, INDICADOR_FORMA_PAGAMENTO, CENTRO_CUSTO, PLANO_CONTAS) "
                "VALUES (1, 7, 3, 'NF', '1', 'NFE Pendente', 'SETE', 1, 'CLIENTE SP', 'SP', CURRENT_DATE, "
                "CURRENT_DATE, '5102', 'VENDA', 1, 'VENDEDOR', 0, 1, 0, 1, '1.01')");
        abreNova();
    }
    // The window opened on a new invoice of the company's series.
    void abreNova() {
        fecha();
        modelo_documento_fiscal = QStringLiteral("NFe");
        serie_documento = QStringLiteral("1");
        numero_documento = 0;
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        mensagens();
    }
    void fecha() {
        if (j) {
            messages().answers = {true};
            j->reject();
        }
        d.reset();
        j.reset();
        mensagens();
    }
    void TearDown() override {
        fecha();
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_venda; }
    QStringList notas() {
        return linhas(QStringLiteral(
            "SELECT SERIE, NUMERO, NOME_CONTATO FROM MOV_NOTA_FISCAL_VENDA ORDER BY SERIE, NUMERO"));
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

// However the series is left (to the next field, by Tab or Enter, or straight into the number
// field), the number typed then opens that series' stored invoice as stored: its own columns, locked
// until "Alterar", and "Gravar" after "Alterar" changes that invoice only.
TEST_F(NumeroNotaSerieDigitadaTest, TheStoredInvoiceOfTheTypedSeriesOpensAsStoredAndIsChangedInPlace) {
    TratadorDoPrograma tratador;  // what no window handles reaches the user, as in the program
    enum class Saida { Cliente, Tab, Enter, Numero };
    const std::pair<const char*, Saida> casos[] = {
        {"to the customer", Saida::Cliente}, {"Tab", Saida::Tab}, {"Enter", Saida::Enter},
        {"into the number field", Saida::Numero}};
    for (const auto& [nome, saida] : casos) {
        SCOPED_TRACE(nome);
        abreNova();
        ASSERT_EQ(j->estado_registro_nota(), 1);
        ASSERT_EQ(d->texto(QStringLiteral("edtserie")) + QLatin1Char('/') + d->texto(QStringLiteral("edtnumero")),
                  QStringLiteral("1/6"));
        d->digita(QStringLiteral("edtserie"), QStringLiteral("7"));
        switch (saida) {
            case Saida::Cliente: d->foca(QStringLiteral("edtcliente")); break;
            case Saida::Tab: d->tecla(Qt::Key_Tab); break;
            case Saida::Enter: d->tecla(Qt::Key_Return); break;
            case Saida::Numero: d->foca(QStringLiteral("edtnumero")); break;
        }
        ASSERT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
        ASSERT_EQ(j->estado_registro_nota(), 1);
        if (saida == Saida::Numero) {
            // The cursor stays where the user put it: the keys typed next are the number.
            EXPECT_EQ(d->focado(), QStringLiteral("edtnumero"));
            d->tecla(Qt::Key_3);
            EXPECT_EQ(d->texto(QStringLiteral("edtcliente")), QString());
            d->tecla(Qt::Key_Tab);
        } else {
            d->digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
            d->foca(QStringLiteral("edtcliente"));
        }
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(d->texto(QStringLiteral("edtserie")) + QLatin1Char('/') + d->texto(QStringLiteral("edtnumero")),
                  QStringLiteral("7/3"));
        EXPECT_EQ(d->texto(QStringLiteral("edtnome_contato")), QStringLiteral("SETE"));
        EXPECT_EQ(j->estado_registro_nota(), 0);  // stored, as when opened any other way
        EXPECT_TRUE(d->habilitado(QStringLiteral("btnalterar")));
        EXPECT_FALSE(d->habilitado(QStringLiteral("btngravar")));
    }

    // "Alterar" and "Gravar" change that invoice: no second one, nothing renumbered.
    d->clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    d->digita(QStringLiteral("edtnome_contato"), QStringLiteral("FULANO"));
    d->tecla(Qt::Key_F10);
    const QStringList m = mensagens();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.front(), QStringLiteral("Atenção: Nota Fiscal Nº 3 Gravada com Sucesso."));
    EXPECT_EQ(notas(), (QStringList{QStringLiteral("1|5|ANTIGO"), QStringLiteral("7|3|FULANO")}));
}

}  // namespace numero_nota_serie_digitada
}  // namespace zx::test
