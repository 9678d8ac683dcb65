// The road back: a sales invoice saved in one database, generated as a signed NF-e and
// authorised by the authority simulator, then imported from its authorised file into a second
// database through the support window's import, where the rebuilt invoice carries the same
// key, protocol, totals, customer and lines, stands authorised and its rows' hashes verify.
#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "../sales/gerenciar_nfe_teste.h"
#include "admin/importacao_xml_proprio_teste.h"
#include "admin/suporte_reparos_teste.h"
#include "admin/telas_admin.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/documentos_forjados.h"
#include "platform/net/simulador_teste.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "support/database_fixture.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace zx::test {
namespace importacao_xml_percurso {

// Issues an invoice against a simulated authority from one database and imports its file into
// another. The tests keep one order: save and authorise in the first database, copy out what will
// be compared or imported, call segundo_banco(), give the company there the issuer's CNPJ, reload
// the session, then open the import window. Whatever is needed from the first database has to be
// read before the switch, because the global dm is replaced there.
class PercursoImportacaoXmlTest : public NotaVendaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        NotaVendaTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone, so it
        // is asked about here; otherwise the emission set-up would run on a fixture that is half
        // built.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        prepara_emissao_nfe();
        autoridade_ = inicia_autoridade_simulada();
        // As the management window does before it sends: the company's settings, whose services
        // now name the simulator.
        fiscal::configura_componente_nfe();
        // Reading the messages also empties them, so whatever the set-up showed is not counted
        // among the messages a test compares.
        mensagens();
    }
    // The simulator goes first, then the base fixture, and the second pair of database files is
    // deleted last, once the base teardown is over. The error_code overload keeps a file that
    // cannot be removed from throwing out of the teardown.
    void TearDown() override {
        autoridade_ = {};
        NotaVendaTest::TearDown();
        for (const std::string& a : segundo_) {
            std::error_code ec;
            std::filesystem::remove(a, ec);
        }
    }

    // The data module attached to fresh copies of the template, as a second installation.
    void segundo_banco() {
        // The pointer is cleared as soon as the module is deleted, so nothing run while the files
        // are copied can reach the old object through the global.
        delete dm;
        dm = nullptr;
        for (const char* nome : {"DADOS.FDB", "HISTORICO_SISTEMA.FDB"}) {
            // The path is recorded before the copy, so TearDown also removes a copy that broke off
            // half way. The order of the names matters: index 0 is the main database and index 1
            // the history, as the connection below takes them.
            segundo_.push_back(tempDir() + "/segundo_" + nome);
            std::filesystem::copy_file(
                (pastaModelo() + QLatin1Char('/') + QLatin1String(nome)).toStdString(),
                segundo_.back(), std::filesystem::copy_options::overwrite_existing);
        }
        conectaComoAdministrador(paramsFor(segundo_[0]), paramsFor(segundo_[1]));
    }

    // Holds both the running simulator (sim) and the environment it was started with (ambiente). A
    // test can drop sim alone to put the authority out of reach and still read the certificate's
    // serial from ambiente.
    AutoridadeSimulada autoridade_;
    std::vector<std::string> segundo_;
};

// Run once in each database and compared as text. COALESCE makes a null and a zero read alike, so
// a column left empty on one side does not count as a difference. The position of
// CNPJ_CPF_CLIENTE, index 11 counting from 0, is used below to find the customer; a column added
// before it shifts that index.
const char* const kCabecalho =
    "SELECT TOTAL_PRODUTO, COALESCE(VALOR_DESCONTO, 0), COALESCE(VALOR_FRETE, 0), TOTAL_NOTA, "
    "BASE_ICMS, VALOR_ICMS, "
    "COALESCE(BASE_SUBSTITUICAO_TRIBUTARIA, 0), COALESCE(VALOR_SUBSTITUICAO_TRIBUTARIA, 0), "
    "COALESCE(VALOR_IPI, 0), "
    "COALESCE(VALOR_PIS, 0), COALESCE(VALOR_COFINS, 0), CNPJ_CPF_CLIENTE, "
    "IE_RG_CLIENTE, CIDADE_CLIENTE, ESTADO_CLIENTE, SERIE, NUMERO FROM MOV_NOTA_FISCAL_VENDA WHERE "
    "NUMERO = 77";
// ORDER BY SEQ makes the two lists comparable position by position, since the rows of both
// databases are compared as ordered lists.
const char* const kItens =
    "SELECT SEQ, QUANTIDADE, VALOR, TOTAL, TRIBUTO_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
    "TRIBUTO_PIS, COALESCE(BASE_PIS, 0), COALESCE(VALOR_PIS, 0), TRIBUTO_COFINS, "
    "COALESCE(VALOR_COFINS, 0), "
    "COALESCE(VALOR_IPI, 0), CLASSIFICACAO_FISCAL, UNIDADE_PRODUTO FROM MOV_IT_NOTA_VENDA_PRODUTO "
    "WHERE NUMERO = 77 ORDER BY SEQ";

TEST_F(PercursoImportacaoXmlTest, AnInvoiceAuthorisedInOneDatabaseIsRebuiltInAnotherFromItsFile) {
    // Two lines: the empty one keeps the fixture's own values and the second is 3 x 12.50 = 37.50
    // with 18% ICMS, 6.75. The header has to agree with their sum: 137.50 - 37.50 leaves 100.00
    // for the first line, and 18% of 137.50 is 24.75.
    grava_nota_teste(77,
                     {{"TOTAL_PRODUTO", 137.5},
                      {"TOTAL_NOTA", 137.5},
                      {"BASE_ICMS", 137.5},
                      {"VALOR_ICMS", 24.75}},
                     {{},
                      {{"QUANTIDADE", 3.0},
                       {"VALOR", 12.5},
                       {"TOTAL", 37.5},
                       {"BASE_ICMS", 37.5},
                       {"VALOR_ICMS", 6.75}}},
                     {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 77, QStringLiteral("NFe")));
    fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
    ASSERT_EQ(componente.NotasFiscais.Count(), 1u);
    ASSERT_TRUE(componente.EnviaLote("1"));
    fiscal::NotaFiscal& autorizada = componente.NotasFiscais.ObtemItem(0);
    // Status 100 is the authority's "authorised" answer. EnviaLote returning true is not taken as
    // enough, and the reason text is printed when the status differs.
    ASSERT_EQ(autorizada.NFe.procNFe.cStat, 100) << autorizada.NFe.procNFe.xMotivo;
    // Key and protocol are copied into strings now, because autorizada is a reference into the
    // shared component's list and the expectations are checked long after the database has been
    // changed.
    const QString chave = QString::fromStdString(autorizada.ObtemNumID());
    const QString protocolo = QString::fromStdString(autorizada.NFe.procNFe.nProt);
    ASSERT_FALSE(protocolo.isEmpty());
    // The authorised file as the component stored it.
    const QString guardado = QString::fromStdString(autorizada.CalculaNomeArquivoCompleto());
    ASSERT_TRUE(QFileInfo::exists(guardado)) << guardado.toStdString();
    QTemporaryDir importar;
    const QString arquivo = importar.filePath(chave + QStringLiteral("-nfe.xml"));
    ASSERT_TRUE(QFile::copy(guardado, arquivo));
    {
        // The block closes the file before the import has to move it. The protocol is looked for
        // because a file without one would be left out of the list, and the test would then fail
        // far from the cause.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.readAll().contains("<protNFe"));
    }
    // Both snapshots are taken while dm still points at the first database. The size check below
    // keeps the later comparison from passing on two empty lists.
    const QStringList cabecalho = linhas(QLatin1String(kCabecalho));
    const QStringList itens = linhas(QLatin1String(kItens));
    ASSERT_EQ(itens.size(), 2);

    segundo_banco();
    // The import takes files whose issuer is the session's company, so the second installation
    // gets the issuer's CNPJ. The session is reloaded after the update, as it would otherwise
    // still hold the values read before it.
    executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    ASSERT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA")).isEmpty());
    admin::registra_tela_mov_nota_fiscal_venda_importar_xml_proprio();
    auto janela = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"));
    ASSERT_NE(janela, nullptr);
    janela->show();
    EXPECT_EQ(escolhe_pasta_importacao(*janela, importar.path()).size(), 1);
    ASSERT_EQ(arquivos_listados(*janela), QStringList{arquivo});
    EXPECT_EQ(importa_todos(*janela),
              QStringList{QStringLiteral(
                  "Atenção: Os arquivos selecionados foram importados com sucesso.")});

    // The same queries now run against the second database; equality with the snapshots shows that
    // totals, taxes, customer data and both lines survived the trip through the XML.
    EXPECT_EQ(linhas(QLatin1String(kCabecalho)), cabecalho);
    EXPECT_EQ(linhas(QLatin1String(kItens)), itens);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE, PROTOCOLO_ENVIO_NFE FROM "
                  "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 77")),
              QStringList{QStringLiteral("NFE Autorizada|") + chave + QStringLiteral("-nfe.xml|") +
                          protocolo});
    // The customer registered here under the file's CNPJ.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT P.CNPJ_CPF, P.TIPO_CLIENTE FROM CAD_PESSOA P JOIN MOV_NOTA_FISCAL_VENDA N "
            "ON N.CLIENTE = P.CADASTRO WHERE N.NUMERO = 77")),
        QStringList{cabecalho.value(0).split(QLatin1Char('|')).value(11) + QStringLiteral("|2")});
    // Builds the primary key used to find a row's hash: with a null seq the three header columns,
    // with "2" the same three plus SEQ = 2 for the second line.
    const auto chaves = [](const char* seq) {
        std::vector<std::pair<QString, QString>> c{
            {QStringLiteral("EMPRESA"), QStringLiteral("1")},
            {QStringLiteral("SERIE"), QStringLiteral("1")},
            {QStringLiteral("NUMERO"), QStringLiteral("77")}};
        if (seq) {
            c.emplace_back(QStringLiteral("SEQ"), QLatin1String(seq));
        }
        return c;
    };
    EXPECT_TRUE(hashConfere(
        banco(), registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), chaves(nullptr))));
    for (const char* seq : {"1", "2"}) {
        SCOPED_TRACE(seq);
        EXPECT_TRUE(hashConfere(
            banco(), registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), chaves(seq))));
    }
    // A successful import moves the file away from the folder it was chosen from.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// Where the company's certificate and the authority are set, the import asks the authority the
// key's situation: a file re-signed with the issuer's own key and its protocol made to match
// passes every local check, but the authority authorised another digest; a key it never
// authorised is unknown to it. Both are refused; the authorised file is imported.
TEST_F(PercursoImportacaoXmlTest, TheAuthorityIsAskedAndWhatItDidNotAuthoriseIsRefused) {
    grava_nota_teste(77, {{"TOTAL_PRODUTO", 100.0}, {"TOTAL_NOTA", 100.0}}, {{}}, {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 77, QStringLiteral("NFe")));
    fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
    ASSERT_TRUE(componente.EnviaLote("1"));
    fiscal::NotaFiscal& autorizada = componente.NotasFiscais.ObtemItem(0);
    ASSERT_EQ(autorizada.NFe.procNFe.cStat, 100) << autorizada.NFe.procNFe.xMotivo;
    // The authorised bytes are kept in memory, since the altered copy and the genuine one are both
    // written from them after the switch.
    QFile f(QString::fromStdString(autorizada.CalculaNomeArquivoCompleto()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string genuino = f.readAll().toStdString();
    f.close();

    segundo_banco();
    // Unlike the first test, state, environment and certificate are set as well, which is what
    // makes the import put its question to the authority. The serial is that of the certificate
    // the simulated environment uses for the company.
    executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = 'Homologação', "
            "CERTIFICADO_DIGITAL_NFE = '" + autoridade_.ambiente->serie_empresa + "' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    QTemporaryDir importar;
    // Returns the full path, the form in which the window lists the file. The content is flushed
    // when g is destroyed at the return. EXPECT is used because a fatal assertion cannot stand in
    // a lambda that returns a value.
    const auto grava = [&](const QString& nome, const std::string& xml) {
        QFile g(importar.filePath(nome));
        EXPECT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(xml.data(), static_cast<qint64>(xml.size()));
        return g.fileName();
    };
    const size_t p = genuino.find("<vProd>");
    ASSERT_NE(p, std::string::npos);
    std::string alterado = genuino;
    // Seven is the length of "<vProd>", so the digit lands in front of the value: 100.00 becomes
    // 9100.00.
    alterado.insert(p + 7, "9");
    // The order counts: signing again gives a new digest, and the protocol is adjusted to that
    // digest afterwards. Done the other way round, the local checks would already refuse the file.
    const QString reassinado =
        grava(QStringLiteral("1-reassinado.xml"), protocolo_ajustado(reassina(alterado, "NFe", "infNFe", "empresa.pfx")));
    fiscal::teste::ComponenteTeste gerador;
    const QString desconhecido = importar.filePath(QStringLiteral("2-desconhecido.xml"));
    // Number 78 is written by a separate component and never sent to the simulator, so its key is
    // unknown there. The digits that open the three file names fix the listing order, which the
    // expected refusals follow.
    grava_xml_nfe(gerador, desconhecido, 78, [](fiscal::TNFe& n) { n.ide.tpAmb = fiscal::taHomologacao; });
    const QString genuina = grava(QStringLiteral("3-genuino.xml"), genuino);

    admin::registra_tela_mov_nota_fiscal_venda_importar_xml_proprio();
    auto janela = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"));
    ASSERT_NE(janela, nullptr);
    janela->show();
    EXPECT_EQ(escolhe_pasta_importacao(*janela, importar.path()).size(), 1);
    ASSERT_EQ(arquivos_listados(*janela), (QStringList{reassinado, desconhecido, genuina}));
    const auto recusa = [](const QString& arquivo, const QString& motivo) {
        return QStringLiteral("Atenção: O Arquivo XML ") + QDir::toNativeSeparators(arquivo) +
               QStringLiteral(" não foi Importado: a Assinatura Digital da NF-e não Confere (") + motivo +
               QStringLiteral(").");
    };
    // Two refusals and no success message, although the third file went in: the closing message is
    // not shown once a file of the run was refused.
    EXPECT_EQ(importa_todos(*janela),
              (QStringList{recusa(reassinado, QStringLiteral("o DigestValue que a SEFAZ autorizou não é o do documento "
                                                             "assinado")),
                           recusa(desconhecido, QStringLiteral("a SEFAZ não confirma a autorização: 217 - Rejeição: "
                                                               "NF-e não consta na base de dados da SEFAZ"))}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("77|NFE Autorizada")});
}

// An authority out of reach vouches for nothing and refuses nothing: the authorised file stands on
// its signature, its certificate's root and its protocol.
TEST_F(PercursoImportacaoXmlTest, AnAuthorityOutOfReachLeavesTheFileToItsOwnChecks) {
    grava_nota_teste(77, {{"TOTAL_PRODUTO", 100.0}, {"TOTAL_NOTA", 100.0}}, {{}}, {});
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 77, QStringLiteral("NFe")));
    fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
    ASSERT_TRUE(componente.EnviaLote("1"));
    fiscal::NotaFiscal& autorizada = componente.NotasFiscais.ObtemItem(0);
    ASSERT_EQ(autorizada.NFe.procNFe.cStat, 100) << autorizada.NFe.procNFe.xMotivo;
    QTemporaryDir importar;
    ASSERT_TRUE(QFile::copy(QString::fromStdString(autorizada.CalculaNomeArquivoCompleto()),
                            importar.filePath(QStringLiteral("genuino.xml"))));
    // The simulator is dropped after it authorised the invoice and before the import asks about
    // it. Only sim is reset, because the update below still reads the certificate's serial from
    // ambiente.
    autoridade_.sim.reset();

    segundo_banco();
    executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = 'Homologação', "
            "CERTIFICADO_DIGITAL_NFE = '" + autoridade_.ambiente->serie_empresa + "' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    admin::registra_tela_mov_nota_fiscal_venda_importar_xml_proprio();
    auto janela = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio"));
    ASSERT_NE(janela, nullptr);
    janela->show();
    EXPECT_EQ(escolhe_pasta_importacao(*janela, importar.path()).size(), 1);
    EXPECT_EQ(importa_todos(*janela),
              QStringList{QStringLiteral("Atenção: Os arquivos selecionados foram importados com sucesso.")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("77|NFE Autorizada")});
}

}  // namespace importacao_xml_percurso
}  // namespace zx::test
