// The kind an import gives the purchase invoice decides the window's layout at once: a
// carrier's CT-e picked on a new invoice turns it into a freight bill, with the freight bill's
// box shown and the items, tax, carrier and additional-data parts put away.
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "purchasing/cte_transportadora_exemplo.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "fiscal/cte/cte.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace tipo_nota_importacao {

using Aba = Tfrmmov_nota_fiscal_compra::Aba;

// Drives the import through the real window: SetUp fills the database and points the server folder
// at a temporary one, the test writes a CT-e there as a file, hands its path to the scripted
// messages and clicks the import button. The kind, model and tax code are then read from the
// invoice's dataset, and the layout from the window's own widgets and tabs. The window and its
// driver are made inside the test, after SetUp, because the window works on the rows and settings
// prepared there. TearDown takes them down before the base fixture goes.
class TipoNotaImportacaoTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that method alone, so it has to
        // be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(pasta_.isValid());
        // The server folder is a global shared by the whole test program; the old value is kept so
        // that TearDown can put it back.
        servidor_anterior_ = diretorio_servidor;
        diretorio_servidor = pasta_.filePath(QStringLiteral("servidor"));
        QDir().mkpath(diretorio_servidor);
        // The cities and the tax code may be there already, hence UPDATE OR INSERT. The carrier is
        // a plain UPDATE: person 21 has to exist from the base fixture, or the statement changes
        // no row.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO PAULO', 'SP')",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4106902, 'CURITIBA', 'PR')",
                 "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE')",
                 // The carrier of the example, registered as the file has it.
                 "UPDATE CAD_PESSOA SET CNPJ_CPF = '11.222.333/0001-81', NOME = 'TRANSPORTADORA ZENTORIX LTDA', "
                 "FANTASIA = 'ZENTORIX', IE_RG = '123456789012', ENDERECO = 'AVENIDA PAULISTA', NUMERO_ENDERECO = '1500', "
                 "BAIRRO = 'BELA VISTA', CEP = '01.310-100', FONE_01 = '(11)3333-4444', CIDADE = 3550308 WHERE CADASTRO = 21",
             }) {
            executa(s);
        }
        empresa("ESTADO = 'SP', APAGA_XML_IMPORT_NOTA_COMPRA = '2', CFOP_COMPRA_INTERNA = '1.102.01'");
        // Reading the messages also empties them, so what the set-up raised does not reach a later
        // check.
        mensagens();
    }
    void TearDown() override {
        // The driver holds a bare pointer to the window, so it goes first.
        d.reset();
        j.reset();
        diretorio_servidor = servidor_anterior_;
        NotaCompraTest::TearDown();
    }
    // isHidden tells whether the widget itself was put away; it does not turn true just because a
    // parent is not on screen.
    bool escondido(const char* nome) { return j->campo(QString::fromLatin1(nome))->isHidden(); }

    QTemporaryDir pasta_;
    QString servidor_anterior_;
    std::unique_ptr<Tfrmmov_nota_fiscal_compra> j;
    std::unique_ptr<Driver> d;
};

TEST_F(TipoNotaImportacaoTest, ACarriersBillPickedOnANewInvoiceShowsTheFreightBillsLayout) {
    const CTeTransportadora cte = cte_transportadora_autorizado(
        [](fiscal::cte::TCTe& c) {
            c.ide.dhEmi = fiscal::CodificaDataHora(2019, 3, 15, 10, 20, 30);
            c.vPrest.vTPrest = fiscal::Currency(1234.5);
        },
        1,
        [](fiscal::cte::TCTe& c) {
            c.procCTe.nProt = "135190000012345";
            c.procCTe.cStat = 100;
            c.procCTe.xMotivo = "Autorizado o uso do CT-e";
            c.procCTe.dhRecbto = fiscal::CodificaDataHora(2019, 3, 15, 10, 21, 0);
        });
    const QString arquivo = pasta_.filePath(QStringLiteral("cte.xml"));
    {
        // The inner block closes the file, and so flushes it, before the window opens it for
        // reading.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(cte.xml));
    }
    j = abre();
    d = std::make_unique<Driver>(j.get());
    db::ClientDataSet& nota = j->nota().cdsnota_fiscal_compra;
    // The starting kind and layout are asserted first, so the later checks can pass only through a
    // change made by the import.
    ASSERT_EQ(nota.fieldByName("TIPO_NOTA_FISCAL").asString(), QStringLiteral("Compra"));
    ASSERT_TRUE(escondido("gbconhecimento_frete"));
    ASSERT_TRUE(j->abaVisivel(Aba::Itens));
    mensagens();
    // The path has to be queued before the click, because the choice of file is answered while the
    // click is being handled.
    messages().files.push_back(arquivo);
    d->clica(QStringLiteral("btnselecionar_arquivo_xml"));
    mensagens();
    // Fatal, since the layout checks below mean nothing if the kind did not change.
    ASSERT_EQ(nota.fieldByName("TIPO_NOTA_FISCAL").asString(), QStringLiteral("Conhecimento de Frete"));
    EXPECT_EQ(nota.fieldByName("MODELO_DOCUMENTO_FISCAL").asString(), QStringLiteral("57"));
    EXPECT_EQ(nota.fieldByName("TRIBUTO_ICMS").asString(), QStringLiteral("000"));
    // The bill's own box, where its ICMS situation and cities are shown, and no items.
    EXPECT_FALSE(escondido("gbconhecimento_frete"));
    for (const char* g : {"gbcalculo_imposto", "gbtransportadora", "gbdados_adicionais"}) {
        EXPECT_TRUE(escondido(g)) << g;
    }
    EXPECT_FALSE(j->abaVisivel(Aba::Itens));
}

}  // namespace tipo_nota_importacao
}  // namespace zx::test
