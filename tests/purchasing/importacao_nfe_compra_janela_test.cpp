// The supplier NF-e import through the program's roads: the purchase window opened by its
// screen name with a file handed over, and the MD-e window's double click opening the real
// purchase window; both end with the user's save.

#include "app/registro_telas.h"
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/log_erro.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/nfe/nfe.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <ostream>

namespace zx::test {
namespace {

const QString kTelaCompra = QStringLiteral("frmmov_nota_fiscal_compra");
const QString kImportado = QStringLiteral("Atenção: Arquivo XML importado com sucesso!!!");
const QString kLancada = QStringLiteral("Atenção: Nota fiscal lançada com sucesso");

class ImportacaoNFeJanelaTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(servidor_.isValid() && entrada_.isValid());
        servidorAnterior_ = diretorio_servidor;
        diretorio_servidor = servidor_.path();
        prepara_importacao_nfe_fornecedor([this](const std::string& sql) { executa(sql); });
        emitente_nfe_fornecedor([this](const std::string& sql) { executa(sql); }, "2");
        empresa(kEmpresaImportacaoNFe + std::string(", APAGA_XML_IMPORT_NOTA_COMPRA = '2'"));
        registra_tela_nota_fiscal_compra();
        mensagens();
    }
    void TearDown() override {
        diretorio_servidor = servidorAnterior_;
        NotaCompraTest::TearDown();
    }

    // The purchase window's script: the import on show runs, then F10 saves.
    static std::function<void(Driver&)> gravaAposImportar(QStringList& vistas) {
        return [&vistas](Driver& d) {
            auto* j = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(d.janela());
            ASSERT_NE(j, nullptr);
            // The import is posted by the show; let it run.
            for (int i = 0; i < 20 && j->nota().cdsit_nota_fiscal_compra.recordCount() == 0; ++i) {
                QCoreApplication::processEvents();
            }
            vistas << mensagens();
            d.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
        };
    }
    // The purchase window opened by its screen name over the supplier's file, shown, its import
    // on show run: the window (null when it is not the purchase window).
    Tfrmmov_nota_fiscal_compra* abreComArquivo(std::unique_ptr<QDialog>& tela, const QString& fonte) {
        numero_documento = 0;
        tela = criaTela(kTelaCompra);
        auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
        if (!compra) {
            return nullptr;
        }
        compra->arquivo_xml_importacao = fonte;
        tela->show();
        QApplication::setActiveWindow(tela.get());
        for (int i = 0; i < 20 && compra->nota().cdsit_nota_fiscal_compra.recordCount() == 0; ++i) {
            QCoreApplication::processEvents();
        }
        return compra;
    }
    // F10, and the window closing after the save.
    static void grava(QDialog& tela) {
        Driver(&tela).tecla(Qt::Key_F10);
        for (int i = 0; i < 20 && tela.isVisible(); ++i) {
            QCoreApplication::processEvents();
        }
    }
    // The stored invoice: number, series, supplier, status, receipt date, key; then its lines.
    QStringList guardada() {
        return linhas(QStringLiteral("SELECT NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, FORNECEDOR, STATUS, RECEBIMENTO, "
                                     "IDENTIFICACAO_ARQUIVO_XML FROM MOV_NOTA_FISCAL_COMPRA ORDER BY NUMERO"));
    }
    QStringList linhasGuardadas() {
        return linhas(QStringLiteral("SELECT SEQ, PRODUTO, QUANTIDADE FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY NUMERO, SEQ"));
    }

    QTemporaryDir servidor_;
    QTemporaryDir entrada_;
    QString servidorAnterior_;
};

TEST_F(ImportacaoNFeJanelaTest, TheWindowOpenedWithAFileImportsItOnShowAndClosesAfterTheSave) {
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2, [](fiscal::TNFe& n) {
        n.dest.enderDest.xLgr = "AVENIDA BRIGADEIRO FARIA LIMA";
    }), QStringLiteral("n.xml"));
    // A street longer than the base's columns once took.
    executa("UPDATE CAD_PESSOA SET ENDERECO = 'AVENIDA BRIGADEIRO FARIA LIMA' WHERE CADASTRO = 20");
    const QString chave = formata_chave_acesso(chave_ultima_nfe_fornecedor());
    numero_documento = 0;
    data_recebimento_padrao = QDate(2026, 3, 2);
    std::unique_ptr<QDialog> tela = criaTela(kTelaCompra);
    auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
    ASSERT_NE(compra, nullptr);
    compra->arquivo_xml_importacao = fonte;
    tela->show();
    QApplication::setActiveWindow(tela.get());
    // The import is posted by the show.
    for (int i = 0; i < 20 && compra->nota().cdsit_nota_fiscal_compra.recordCount() == 0; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(mensagens(), QStringList{kImportado});
    Driver d(tela.get());
    d.tecla(Qt::Key_F10);
    for (int i = 0; i < 20 && tela->isVisible(); ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(mensagens(), QStringList{kLancada});
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->result(), QDialog::Accepted);
    EXPECT_EQ(guardada(), QStringList{QStringLiteral("123|1|40|Lançada|2026-03-02|") + chave});
    EXPECT_EQ(linhasGuardadas(), (QStringList{QStringLiteral("1|31|2"), QStringLiteral("2|32|2")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ENDERECO_DESTINATARIO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("AVENIDA BRIGADEIRO FARIA LIMA")});
}

// Another workstation's save holds a product of the file (its stock) as the clerk saves: the save
// waits for it to end and is made again, quietly, instead of telling the clerk to save again.
TEST_F(ImportacaoNFeJanelaTest, TheSaveWaitsForAProductRowAnotherWorkstationHoldsAndStoresTheInvoice) {
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    std::unique_ptr<QDialog> tela;
    ASSERT_NE(abreComArquivo(tela, fonte), nullptr);
    EXPECT_EQ(mensagens(), QStringList{kImportado});
    const QString estoque = QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 31");
    const double antes = linhas(estoque).value(0).toDouble();
    db::Connection outra(banco().params());
    outra.connect();
    outra.defaultTransaction().start();
    outra.executeImmediate("UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE + 5 WHERE EMPRESA = 1 AND CADASTRO = 31",
                           &outra.defaultTransaction());
    // The other save ends once this one is seen waiting on the server.
    test::EsperaAlheia espera(outra, outra.defaultTransaction(), {});
    grava(*tela);
    espera.termina();
    EXPECT_TRUE(espera.viuEspera()) << "the save never waited on the product row";
    EXPECT_EQ(mensagens(), QStringList{kLancada});
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(linhasGuardadas(), (QStringList{QStringLiteral("1|31|2"), QStringLiteral("2|32|2")}));
    EXPECT_DOUBLE_EQ(linhas(estoque).value(0).toDouble(), antes + 5 + 2);
}

// The clerk confirms the imported lines one by one with the item "Gravar", says yes to one
// more item, thinks better of it and saves: only the document's lines are stored, and the
// grid never shows a line nobody typed.
TEST_F(ImportacaoNFeJanelaTest, TheItemGravarOverImportedLinesLeavesNoEmptyLineInTheGridOrTheBase) {
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    std::unique_ptr<QDialog> tela;
    Tfrmmov_nota_fiscal_compra* compra = abreComArquivo(tela, fonte);
    ASSERT_NE(compra, nullptr);
    EXPECT_EQ(mensagens(), QStringList{kImportado});
    Driver d(tela.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbit_nota_fiscal_compra"));
    ASSERT_NE(grade, nullptr);
    compra->selecionaAba(Tfrmmov_nota_fiscal_compra::Aba::Itens);
    grade->setFocus();
    QCoreApplication::processEvents();
    const auto linhasGrade = [&] { return grade->model()->rowCount(); };
    EXPECT_EQ(linhasGrade(), 2);
    compra->nota().cdsit_nota_fiscal_compra.first();
    d.clica(QStringLiteral("btngravar_item"));
    EXPECT_EQ(linhasGrade(), 2);
    messages().answers = {true};
    d.clica(QStringLiteral("btngravar_item"));
    messages().answers.clear();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Incluir um Novo Item na Nota Fiscal ?")});
    // The new line is dropped by the clerk's "Excluir"; nothing comes back in its place.
    grade->setFocus();
    QCoreApplication::processEvents();
    d.clica(QStringLiteral("btnexcluir_item"));
    mensagens();
    grade->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(linhasGrade(), 2);
    grava(*tela);
    EXPECT_EQ(mensagens(), QStringList{kLancada});
    EXPECT_EQ(linhasGuardadas(), (QStringList{QStringLiteral("1|31|2"), QStringLiteral("2|32|2")}));
}

// An imported invoice dropped with "Limpar" leaves the supplier's file where it was and no
// copy in the company's folder: the clerk imports it again, saves, and only then is the file
// taken into the folder (the company's switch deletes the original).
TEST_F(ImportacaoNFeJanelaTest, ADroppedImportLeavesTheFileToImportAgainAndOnlyTheSaveTakesIt) {
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    const QString copia = QDir(servidor_.path())
                              .filePath(QStringLiteral("Arquivo_XML_Compra/Empresa_001/202403/40/") +
                                        formata_chave_acesso(chave_ultima_nfe_fornecedor()) + QStringLiteral(".xml"));
    numero_documento = 0;
    std::unique_ptr<QDialog> tela = criaTela(kTelaCompra);
    auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
    ASSERT_NE(compra, nullptr);
    tela->show();
    QApplication::setActiveWindow(tela.get());
    Driver d(tela.get());
    const auto importa = [&] {
        mensagens();
        messages().files = {fonte};
        d.clica(QStringLiteral("btnselecionar_arquivo_xml"));
        EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Arquivo: XML files|*.xml"), kImportado}));
        EXPECT_EQ(compra->nota().cdsit_nota_fiscal_compra.recordCount(), 2);
    };
    importa();
    EXPECT_TRUE(QFileInfo::exists(copia));
    d.clica(QStringLiteral("btnlimpar"));
    mensagens();
    EXPECT_TRUE(QFileInfo::exists(fonte));
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_EQ(guardada(), QStringList{});
    importa();
    d.foca(QStringLiteral("edtnumero_nota_fiscal"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(linhasGuardadas(), (QStringList{QStringLiteral("1|31|2"), QStringLiteral("2|32|2")}));
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(fonte));
}

// A company with no purchase nature set: the file chosen before the invoice's nature is refused
// naming the nature, before any line is matched, and nothing is kept; with the nature typed
// the same file gives every line that nature, and the save stores them.
TEST_F(ImportacaoNFeJanelaTest, AnImportWithoutANatureIsRefusedNamingItAndTheTypedNatureReachesEveryLine) {
    empresa("CFOP_COMPRA_INTERNA = NULL, CFOP_COMPRA_EXTERNA = NULL");
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    const QString pessoas = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).join(u' ');
    numero_documento = 0;
    std::unique_ptr<QDialog> tela = criaTela(kTelaCompra);
    auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
    ASSERT_NE(compra, nullptr);
    tela->show();
    QApplication::setActiveWindow(tela.get());
    Driver d(tela.get());
    ASSERT_EQ(d.texto(QStringLiteral("edtnatureza_operacao")).remove(QRegularExpression(QStringLiteral("[^0-9]"))),
              QString());
    mensagens();
    messages().files = {fonte};
    d.clica(QStringLiteral("btnselecionar_arquivo_xml"));
    const QStringList recusa = mensagens();
    ASSERT_EQ(recusa.size(), 2) << recusa.join(u'\n').toStdString();
    EXPECT_TRUE(recusa[1].startsWith(QStringLiteral("Atenção: Natureza da Operação não Informada.")) &&
                recusa[1].contains(QStringLiteral("CFOP Interna")) && !recusa[1].contains(QStringLiteral("NATUREZA_OPERACAO")))
        << recusa[1].toStdString();
    EXPECT_EQ(compra->nota().cdsit_nota_fiscal_compra.recordCount(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).join(u' '), pessoas);
    EXPECT_TRUE(QFileInfo::exists(fonte));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(guardada(), QStringList{}) << mensagens().join(u'\n').toStdString();
    mensagens();

    d.foca(QStringLiteral("edtnatureza_operacao"));
    d.tecla(Qt::Key_Home);
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("110201"));
    d.tecla(Qt::Key_Tab);
    messages().files = {fonte};
    d.clica(QStringLiteral("btnselecionar_arquivo_xml"));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Arquivo: XML files|*.xml"), kImportado}));
    d.foca(QStringLiteral("edtnumero_nota_fiscal"));
    d.tecla(Qt::Key_F10);
    const QStringList gravacao = mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, NATUREZA_OPERACAO FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|1.102.01"), QStringLiteral("2|1.102.01")}))
        << gravacao.join(u'\n').toStdString();
}

// A company's first purchase: its entry nature registered as the natures window leaves it
// (not an operational purchase) and products without a cost. Stored, the invoice gives every
// product the cost of the goods it came in with.
TEST_F(ImportacaoNFeJanelaTest, AStoredImportGivesProductsWithoutACostTheCostTheyCameInWith) {
    executa("UPDATE CAD_NATUREZA_OPERACAO SET GERA_FATURAMENTO_OPERACIONAL = '1' WHERE CADASTRO = '1.102.01'");
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    std::unique_ptr<QDialog> tela;
    Tfrmmov_nota_fiscal_compra* compra = abreComArquivo(tela, fonte);
    ASSERT_NE(compra, nullptr);
    EXPECT_EQ(mensagens(), QStringList{kImportado});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO IN (31, 32) ORDER BY 1")),
              (QStringList{QStringLiteral("31|0"), QStringLiteral("32|0")}));
    grava(*tela);
    EXPECT_EQ(mensagens(), QStringList{kLancada});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, PRECO_CUSTO, CUSTO_MEDIO FROM CAD_PRODUTO WHERE CADASTRO IN (31, 32) "
                                    "ORDER BY 1")),
              (QStringList{QStringLiteral("31|50|50"), QStringLiteral("32|50|50")}));
}

// The MD-e window's double click on a new key whose full XML it holds: the file goes to the
// company's DF-e folder and the real purchase window imports it with the day's receipt date.
TEST_F(ImportacaoNFeJanelaTest, TheMDeDoubleClickImportsTheFullXmlIntoTheRealPurchaseWindow) {
    registra_tela_gerenciar_mde();
    relogio = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 30)); };
    struct Volta {
        ~Volta() { relogio = [] { return QDateTime::currentDateTime(); }; }
    } volta;
    std::string xml = nfe_fornecedor_autorizada(2, [](fiscal::TNFe& n) { n.dest.enderDest.xLgr = "AVENIDA BRIGADEIRO FARIA LIMA"; });
    executa("UPDATE CAD_PESSOA SET ENDERECO = 'AVENIDA BRIGADEIRO FARIA LIMA' WHERE CADASTRO = 20");
    const QString chave = chave_ultima_nfe_fornecedor();
    std::string sqlXml;
    for (char c : xml) {
        sqlXml += c;
        if (c == '\'') {
            sqlXml += c;
        }
    }
    executa("INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CNPJ_CPF, CHAVE_ACESSO, NOME_DESTINATARIO, "
            "EMISSAO, TOTAL, STATUS, SITUACAO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EXCLUIDA, DUPLICADA, TIPO_XML, "
            "TIPO_NOTA_FISCAL, SITUACAO_NOTA_FISCAL, AUTORIZACAO, ARQUIVO_XML) VALUES (1, 1, '000000000000001', "
            "'11.222.333/0001-81', '" + chave.toStdString() + "', 'CONFECCOES EXEMPLO', '2024-03-15 10:00:00', 240, "
            "'Autorizada', 'Ciência da Emissão', '000000123', '001', 'Não', 'Não', 'Completo', 'Saída', 1, "
            "'2024-03-15 10:00:00', '" + sqlXml + "')");
    auto mde = criaTela(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde"));
    ASSERT_NE(mde, nullptr);
    mde->show();
    QCoreApplication::processEvents();
    Driver d(mde.get());
    d.tecla(Qt::Key_F6);
    auto* g = mde->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 1);
    mensagens();
    // The import runs on the window's show and lets events through while it works: F10 is
    // pressed only once its success was told, never in the middle of it.
    QStringList abertas;
    QStringList antesDeGravar;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == mde.get() || !abertas.isEmpty()) {
            return;
        }
        const auto& vistas = messages().shown;
        if (std::none_of(vistas.begin(), vistas.end(), [](const ui::MessageRequest& m) {
                return m.text.contains(QStringLiteral("importado com sucesso"));
            })) {
            return;
        }
        abertas << w->objectName();
        antesDeGravar = mensagens();
        Driver(w).tecla(Qt::Key_F10);
    });
    vigia.start();
    const QModelIndex i = g->model()->index(0, 5);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    vigia.stop();
    EXPECT_EQ(abertas, QStringList{kTelaCompra});
    EXPECT_EQ(antesDeGravar, QStringList{kImportado});
    EXPECT_EQ(mensagens(), QStringList{kLancada});
    // The DF-e folder's file went to the purchase folder.
    EXPECT_FALSE(QFileInfo::exists(obtem_diretorio_dfe_empresa() + chave + QStringLiteral("-nfe.xml")));
    EXPECT_TRUE(QFileInfo::exists(QDir(servidor_.path())
                                      .filePath(QStringLiteral("Arquivo_XML_Compra/Empresa_001/202403/40/") +
                                                formata_chave_acesso(chave) + QStringLiteral(".xml"))));
    EXPECT_EQ(guardada(), QStringList{QStringLiteral("123|1|40|Lançada|2026-03-02|") + formata_chave_acesso(chave)});
    EXPECT_EQ(linhasGuardadas(), (QStringList{QStringLiteral("1|31|2"), QStringLiteral("2|32|2")}));
    EXPECT_FALSE(data_recebimento_padrao.isValid());
}

// The server gone (restarted, or the network dropped) as the window opens on the supplier's
// file handed over: the clerk reads the system's message, the engine's words go to the error
// log, the program goes on, and neither the file nor a half-imported invoice is left behind.
TEST_F(ImportacaoNFeJanelaTest, TheServerGoneAsTheWindowImportsOnShowIsToldInTheSystemsWordsAndTheProgramGoesOn) {
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    numero_documento = 0;
    std::unique_ptr<QDialog> tela = criaTela(kTelaCompra);
    auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
    ASSERT_NE(compra, nullptr);
    compra->arquivo_xml_importacao = fonte;
    TratadorDoPrograma tratador;
    QFile::remove(caminho_log_erro());
    mensagens();
    derrubaConexao();
    tela->show();
    QApplication::setActiveWindow(tela.get());
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    const QStringList vistas = mensagens();
    ASSERT_FALSE(vistas.isEmpty());
    for (const QString& m : vistas) {
        EXPECT_EQ(m, QStringLiteral("Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o "
                                    "Servidor e Entre Novamente no Sistema..."));
    }
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("connection shutdown")));
    // The clerk leaves the window; the program is still there to open another.
    messages().answers = {true};
    Driver(tela.get()).tecla(Qt::Key_Escape);
    for (int i = 0; i < 20 && tela->isVisible(); ++i) {
        QCoreApplication::processEvents();
    }
    messages().answers.clear();
    mensagens();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_TRUE(QFileInfo::exists(fonte));
    religaConexao();
    EXPECT_EQ(guardada(), QStringList{});
}

}  // namespace
}  // namespace zx::test
