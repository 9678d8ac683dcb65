// "Ler e Analisar Arquivos XML" over a folder of signed NF-e files made by the system's own
// writer: the filters one at a time, the purchase already entered, sub-folders (one of them
// named like a file, read after the files beside it) read into the same list, the person fields of the filters, the browser
// and the printed list read back by pdftotext.

#include "admin/admin_teste.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/nfe/nfe.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "support/relatorio_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zx::test {
namespace analisar_arquivos_xml_teste {

const QString kTela = QStringLiteral("frmmov_analisar_arquivos_xml");
const char* const kCnpjEmpresa = "11.444.777/0001-61";  // the example documents' recipient
const char* const kOutroDestinatario = "33000167000101";
// The same digits as kCnpjEmpresa, without the punctuation.
const char* const kEmitenteEmpresa = "11444777000161";  // signed with the tests' other certificate
const char* const kFornecedor = "11222333000181";       // person 40

// The folder's documents: the number, environment, recipient, issuer, protocol and where.
struct Documento {
    int numero;
    bool homologacao;
    const char* destinatario;  // nullptr: the company
    const char* emitente;      // nullptr: the example's issuer (person 40)
    bool protocolo;
    const char* pasta;  // below the folder chosen
};

// Each document differs from 101 in what some filter or rule looks at: 102 in recipient, 103 in
// environment, recipient and issuer, 104 in lacking a protocol. That is why 104 appears in no
// expected list. The folders also make the reader go down one level for 102 and two for 103.
const Documento kDocumentos[] = {
    {101, false, nullptr, nullptr, true, ""},
    {102, false, kOutroDestinatario, nullptr, true, "velhas.xml/"},
    // The company's own sale to the supplier, a test document.
    {103, true, kFornecedor, kEmitenteEmpresa, true, "sub/mais/"},
    {104, false, nullptr, nullptr, false, ""},  // never sent: no protocol
};

// One filter setting: ajusta changes a freshly opened window before the folder is read, and
// listados holds the document numbers that must remain.
struct CasoFiltro {
    const char* nome;
    std::function<void(Driver&)> ajusta;
    std::set<int> listados;
};

// Items are found by their visible text. A text that matches nothing changes nothing, so a renamed
// item shows up only as a wrong list in the case that uses it.
void desmarca(Driver& d, const char* lista, const char* item) {
    auto* l = d.controle<QListWidget>(QString::fromLatin1(lista));
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->text() == QString::fromUtf8(item)) {
            l->item(i)->setCheckState(Qt::Unchecked);
        }
    }
}

// Writes the sample folder and opens the window for each test. The maps are keyed by document
// number and keep the access key, file path and total of each document, so tests can compare the
// screen with what was really written.
class AnalisarArquivosXmlTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        pausa_final_barra_progresso = 0;
        executa(std::string("UPDATE CAD_EMPRESA SET NOME = 'LOJA ZENTORIX LTDA', CNPJ_CPF = '") + kCnpjEmpresa +
                "' WHERE CADASTRO = 1");
        // The company was changed directly in the database; without the refresh the open query
        // would still hold the former name and CNPJ.
        dm->qryempresa.refresh();
        emitente_nfe_fornecedor([this](const std::string& s) { executa(s); }, "2");
        pasta_ = diretorio_servidor + QStringLiteral("/xml_recebidos");
        for (const Documento& doc : kDocumentos) {
            // The lambda adjusts the example document before its XML is produced. Fields it leaves
            // alone keep the example's values, which is how a nullptr in the table means the usual
            // recipient or issuer.
            const std::string xml = nfe_fornecedor_autorizada(
                2,
                [&doc](fiscal::TNFe& n) {
                    n.ide.nNF = doc.numero;
                    // Gives every document its own eight-digit code, for example 10000101 for
                    // number 101.
                    n.ide.cNF = 10000000 + doc.numero;
                    n.ide.tpAmb = doc.homologacao ? fiscal::taHomologacao : fiscal::taProducao;
                    if (doc.destinatario) {
                        n.dest.CNPJouCPF = doc.destinatario;
                    }
                    // A changed issuer goes together with the other certificate, outra.pfx, chosen
                    // below by the same condition; only 103 takes this path.
                    if (doc.emitente) {
                        n.emit.CNPJouCPF = doc.emitente;
                    }
                },
                doc.protocolo, doc.emitente ? std::string("outra.pfx") : std::string());
            // Has to be read before the next document is made, as it reports only the latest key.
            chaves_[doc.numero] = chave_ultima_nfe_fornecedor();
            const QString dir = pasta_ + QLatin1Char('/') + QString::fromLatin1(doc.pasta);
            // mkpath creates the missing parents too, as "sub/mais/" needs, and succeeds when the
            // folder already exists.
            QDir().mkpath(dir);
            arquivos_[doc.numero] = grava_nfe_fornecedor(dir, xml, QStringLiteral("nfe%1.xml").arg(doc.numero));
            // The expected total is taken from the XML text itself, so the printed list is checked
            // against the file and not against a figure repeated here.
            const QRegularExpression total(QStringLiteral("<vNF>([0-9.]+)</vNF>"));
            totais_[doc.numero] = total.match(QString::fromStdString(xml)).captured(1);
        }
        // Not an NF-e at all.
        QFile lixo(pasta_ + QStringLiteral("/lixo.xml"));
        // The folder exists by now because the loop created it. This file must never be counted:
        // with everything ticked the message still says 3.
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write("<html>nada</html>");
        lixo.close();
        // 101 was entered as purchase 7.
        executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, IDENTIFICACAO_ARQUIVO_XML) "
                "VALUES (1, 7, 40, '" + formata_chave_acesso(chaves_[101]).toStdString() + "')");
        // Opened only after the company, files and purchase are in place.
        janela_ = abreTelaAdmin(kTela);
        ASSERT_NE(janela_, nullptr);
        janela_->show();
        // Reading the messages also empties them, so each test counts only those it causes.
        mensagens();
    }
    void TearDown() override {
        // A test may have set this hook to a lambda that refers to its own local variables, which
        // are gone by now.
        mostra_navegador = nullptr;
        // The window goes before the base class takes down what it was built on.
        janela_.reset();
        AdminTest::TearDown();
    }

    // The numbers listed, and the purchase shown beside each.
    std::map<int, QString> listados() {
        // Positions count from zero: c[1] is the document number and c[3] the purchase. A number
        // listed twice would collapse into one entry here, but the count in the window's message
        // would then disagree.
        std::map<int, QString> r;
        for (const QString& l : linhasDaGrade(janela_.get(), QStringLiteral("dbconsulta"))) {
            const QStringList c = l.split(u'|');
            r[c[1].toInt()] = c[3];
        }
        return r;
    }

    void atualiza(Driver& d) {
        d.digita(QStringLiteral("edcaminho_arquivo"), pasta_);
        d.clica(QStringLiteral("btnatualizar"));
    }

    std::unique_ptr<QDialog> janela_;
    QString pasta_;
    std::map<int, QString> chaves_, arquivos_, totais_;
};

// Runs every filter alone over the same four documents and checks both the rows and the closing
// message. Unticking "Saída" leaves nothing, so all the listed documents count as exits, the
// company's own sale among them.
TEST_F(AnalisarArquivosXmlTest, CadaFiltroDeixaSoOsSeusDocumentos) {
    const CasoFiltro casos[] = {
        {"everything ticked", [](Driver&) {}, {101, 102, 103}},
        {"no test environment", [](Driver& d) { desmarca(d, "clbfiltro_ambiente", "Homologação"); }, {101, 102}},
        {"no exits", [](Driver& d) { desmarca(d, "clbfiltro_tipo", "Saída"); }, {}},
        {"only to the company",
         [](Driver& d) { d.clica(QStringLiteral("cbfiltrar_notas_destinadas_cnpj_empresa")); },
         {101}},
        {"only not to the company",
         [](Driver& d) { d.clica(QStringLiteral("cbfiltrar_notas_nao_destinadas_cnpj_empresa")); },
         {102, 103}},
        {"one recipient",
         [](Driver& d) {
             // Ticking the box comes first because it makes the code field visible. Person 40 is
             // the supplier, who is the recipient of 103 alone.
             d.clica(QStringLiteral("cbfiltrar_destinatario"));
             d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("40"));
             // Moving the focus away finishes the edit, so the code is looked up before the folder
             // is read.
             d.foca(QStringLiteral("edcaminho_arquivo"));
         },
         {103}},
        {"one issuer",
         [](Driver& d) {
             // The same person 40 as issuer selects 101 and 102, which keep the example's issuer;
             // 103 was issued by the company.
             d.clica(QStringLiteral("cbfiltrar_emitente"));
             d.digita(QStringLiteral("edtemitente"), QStringLiteral("40"));
             d.foca(QStringLiteral("edcaminho_arquivo"));
             EXPECT_EQ(d.texto(QStringLiteral("edtnome_emitente")), QStringLiteral("CONFECCOES EXEMPLO"));
         },
         {101, 102}},
    };
    for (const CasoFiltro& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so the ticks of one do not add to the next. The Driver is
        // made afterwards because it works on this window.
        janela_ = abreTelaAdmin(kTela);
        janela_->show();
        Driver d(janela_.get());
        c.ajusta(d);
        atualiza(d);
        std::set<int> numeros;
        for (const auto& [n, compra] : listados()) {
            numeros.insert(n);
        }
        EXPECT_EQ(numeros, c.listados);
        const QStringList m = mensagens();
        // One reading gives exactly one message. ASSERT protects the index below, which would be
        // out of range on an empty list.
        ASSERT_EQ(m.size(), 1);
        // The count in the text has to equal the rows expected: for {101, 102} it reads "Foram
        // encontrados 2 arquivos XML".
        EXPECT_EQ(m[0], c.listados.empty()
                            ? QStringLiteral("Atenção: Nenhum arquivo XML encontrado... Verifique!!!")
                            : QStringLiteral("Atenção: Arquivos lidos com sucesso. \r\n\r\nForam encontrados %1 "
                                             "arquivos XML que referem-se à NFe..")
                                  .arg(c.listados.size()));
    }
}

TEST_F(AnalisarArquivosXmlTest, MostraACompraJaLancadaEOArquivoNoNavegador) {
    Driver d(janela_.get());
    // The folder chosen in the dialog is read at once.
    messages().files = {pasta_};
    d.clica(QStringLiteral("sbselecionar_pasta"));
    // The field may show the path with the system's own separators, backslashes on Windows, while
    // pasta_ uses forward slashes.
    EXPECT_EQ(QDir::fromNativeSeparators(d.texto(QStringLiteral("edcaminho_arquivo"))), pasta_);
    EXPECT_TRUE(mensagens().join(u'\n').contains(QStringLiteral("Foram encontrados 3 arquivos XML")));
    const std::map<int, QString> l = listados();
    ASSERT_EQ(l.size(), 3u);
    // The 7 comes from the purchase inserted in SetUp, whose stored key is the formatted form of
    // the key in the file.
    EXPECT_EQ(l.at(101), QStringLiteral("7"));
    EXPECT_EQ(l.at(102), QString());
    EXPECT_EQ(l.at(103), QString());
    QStringList abertos;
    // Collects the paths instead of starting a browser. The list is captured by reference, which
    // holds because TearDown clears the hook.
    mostra_navegador = [&](const QString& a) { abertos << a; };
    d.clica(QStringLiteral("btnvisualizar_xml"));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFile::exists(abertos[0])) << abertos[0].toStdString();
    // Any of the three listed files will do, since the test does not fix which row is current; 104
    // and lixo.xml would fail.
    EXPECT_TRUE(arquivos_.at(101) == abertos[0] || arquivos_.at(102) == abertos[0] || arquivos_.at(103) == abertos[0]);

    // An empty folder text empties the list and says nothing.
    mensagens();
    d.controle<QLineEdit>(QStringLiteral("edcaminho_arquivo"))->clear();
    d.clica(QStringLiteral("btnatualizar"));
    EXPECT_TRUE(listados().empty());
    EXPECT_TRUE(mensagens().isEmpty());
    d.clica(QStringLiteral("btnvisualizar_xml"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não foi possível localizar o arquivo XML.")});
    // Still 1: with no row to show, the button reports the problem and does not call the browser
    // hook again.
    EXPECT_EQ(abertos.size(), 1);
}

// Clicks one box, the other, then the first again, so the clearing is checked in both directions.
TEST_F(AnalisarArquivosXmlTest, AsCaixasDoCnpjDaEmpresaDesmarcamUmaAOutra) {
    Driver d(janela_.get());
    auto* sim = d.controle<QCheckBox>(QStringLiteral("cbfiltrar_notas_destinadas_cnpj_empresa"));
    auto* nao = d.controle<QCheckBox>(QStringLiteral("cbfiltrar_notas_nao_destinadas_cnpj_empresa"));
    d.clica(QStringLiteral("cbfiltrar_notas_destinadas_cnpj_empresa"));
    EXPECT_TRUE(sim->isChecked());
    d.clica(QStringLiteral("cbfiltrar_notas_nao_destinadas_cnpj_empresa"));
    EXPECT_TRUE(nao->isChecked());
    EXPECT_FALSE(sim->isChecked());
    d.clica(QStringLiteral("cbfiltrar_notas_destinadas_cnpj_empresa"));
    EXPECT_FALSE(nao->isChecked());
}

TEST_F(AnalisarArquivosXmlTest, OsCamposDePessoaSoAceitamDigitosEAbremConsultaECadastro) {
    Driver d(janela_.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtemitente")));
    d.clica(QStringLiteral("cbfiltrar_destinatario"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtdestinatario")));
    // The letter is dropped while typing, which turns "4a0" into "40".
    d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("4a0"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdestinatario")), QStringLiteral("40"));
    // A code nobody has empties code and name.
    d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("999"));
    // The lookup happens on leaving the field, so the checks below need this change of focus.
    d.foca(QStringLiteral("edcaminho_arquivo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdestinatario")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_destinatario")), QString());
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 40);
        d.foca(QStringLiteral("edtdestinatario"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtdestinatario")), QStringLiteral("40"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_destinatario")), QStringLiteral("CONFECCOES EXEMPLO"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_destinatario")), QStringLiteral("11.222.333/0001-81"));
    }
    confereTeclasAbremTelas(d, {{"edtdestinatario", Qt::Key_F3, "frmcad_pessoa"},
                                {"edtemitente", Qt::Key_F4, "frmcons_pessoa"}});
}

// Prints the list to a PDF and reads its text back, so keys and totals are checked as they appear
// on paper. The folder must be read first, since the print takes the rows already listed.
TEST_F(AnalisarArquivosXmlTest, AListaImpressaTrazCadaChaveETotal) {
    Driver d(janela_.get());
    atualiza(d);
    const QString pdf = diretorio_servidor + QStringLiteral("/lista.pdf");
    // The click opens two windows in turn and each function handles one: the first picks the
    // screen as destination, the second saves the preview. The cast relies on that order.
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
               {[](Driver& destino) {
                    destino.clica(QStringLiteral("rbVideo"));
                    destino.clica(QStringLiteral("btnok"));
                },
                [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    const QString texto = report::testing::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Lista de arquivos XML analisados"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA ZENTORIX LTDA")));
    for (const char* coluna : {"Série", "Nº ERP", "Razão Social / Destinatário", "Valor Total", "Chave de acesso"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(coluna))) << coluna;
    }
    for (int n : {101, 102, 103}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(texto.contains(chaves_.at(n))) << chaves_.at(n).toStdString();
        const QString total = reais(totais_.at(n).toDouble());
        EXPECT_TRUE(texto.contains(total)) << total.toStdString();
    }
    // The document without a protocol must stay off the paper as well as off the screen.
    EXPECT_FALSE(texto.contains(chaves_.at(104)));
    // The start or blank before the 3 keeps a count such as 13 from passing.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)3\\s+Notas Fiscais"))));
}

}  // namespace analisar_arquivos_xml_teste
}  // namespace zx::test
