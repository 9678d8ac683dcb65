// The MD-e window through its controls: the register listed by its filters, searches and
// orders, the manifestation events and the downloads against the authority simulator, the
// purchase entry it opens, exclusion and recovery, and the CSV of manifestation codes.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/arquivos_processos.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "support/leituras_tabela.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

using net::teste::Simulador;

const QString kTelaMDe = QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde");

// The supplier's keys the simulator distributes: 901 outgoing (with a correction letter), 902
// declared incoming, 903 cancelled.
QString chave_simulador(int numero) {
    // Twenty fixed digits, "55001", the number in nine places, a 1 and the number again in eight
    // places make 43 digits. For 901 the variable part reads 000000901 1 00000901.
    const std::string base = QString::asprintf("35190511444777000161"
                                               "55001%09d1%08d",
                                               numero, numero)
                                 .toStdString();
    // The 44th digit is calculated, because the result must equal the key the simulator hands out;
    // a wrong digit would make escolhe() find no row.
    int digito = 0;
    fiscal::CalculaDigitoChaveAcesso(base, digito);
    return QString::fromStdString(base) + QString::number(digito);
}

// A key of our own rows: 44 digits, the number inside.
QString chave_propria(int n) {
    // The prefix has 25 digits and the number is padded to 19, which gives 44. The last digit is
    // simply that of the number, not a calculated check digit, so these keys suit rows that are
    // stored and listed.
    return QStringLiteral("3524011144477700016155001%1").arg(n, 19, 10, QLatin1Char('0'));
}

// One row of the register, with defaults that describe a pending summary. Tests name just the
// fields that matter to them, and designated initialisers must follow the order of declaration, so
// a new field has to be placed with the existing calls in mind. Two rows with the same `chave`
// stand for two documents of one invoice.
struct Linha {
    int numero;
    int chave;  // chave_propria(chave)
    const char* nome = "FORNECEDOR ABC LTDA";
    const char* situacao = "Pendente";
    const char* tipo_xml = "Resumido";
    const char* numero_nota = "000000123";
    const char* excluida = "Não";
    const char* evento = nullptr;
    const char* status = "Autorizada";
    const char* emissao = "2024-03-10 10:00:00";
};

// What the purchase window (a stand-in registered under its screen name) was opened with.
struct AberturaCompra {
    // A count rather than a flag, so that a window opened twice by one double click is noticed.
    int vezes = 0;
    QString arquivo;
    QDate recebimento;
    // Starts at -1 because 0 is a meaningful value: it is what a new entry is opened with.
    int numero = -1;
};

// Tests that stay within the stored register need just SetUp; those that talk to the authority
// also call simulador() before they open the window. The hooks, the clock and the registered
// screen are global, so what SetUp or simulador() replaces has to be put back in TearDown.
class GerenciarMDeTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        registra_tela_gerenciar_mde();
        // An empty dialog under the purchase window's screen name is enough here, as the tests
        // look at what it was opened with and not at what it does. The file path arrives as a
        // property of the dialog, the number and the date through globals.
        registerScreen(QStringLiteral("frmmov_nota_fiscal_compra"), [](QWidget* pai) {
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(QStringLiteral("frmmov_nota_fiscal_compra"));
            d->setModal(true);
            return d;
        });
        // Paths are collected instead of shown. The lambdas hold `this`, so they must not stay
        // installed after the fixture is gone.
        mostra_navegador = [this](const QString& a) { navegador_ << a; };
        abridor_arquivo_desktop = [this](const QString& a) {
            abertos_ << a;
            return true;
        };
        // A fixed clock makes dates predictable: 2 March 2026 is expected both as the receipt date
        // of an opened purchase and in the name of the CSV file.
        relogio = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 30)); };
        // Reading the messages also empties them, so a test starts with none left over from the
        // set-up.
        test::mensagens();
    }
    void TearDown() override {
        // The hooks go first because they refer to this fixture, and the environment that carries
        // the simulator's addresses goes before the simulator itself.
        fiscal::espera_download_xml = nullptr;
        mostra_navegador = nullptr;
        abridor_arquivo_desktop = nullptr;
        // The clock gets the real time back rather than null, so code that asks for the time later
        // still has a function to call.
        relogio = [] { return QDateTime::currentDateTime(); };
        unregisterScreen(QStringLiteral("frmmov_nota_fiscal_compra"));
        ambiente.reset();
        sim.reset();
        NotaCompraTest::TearDown();
    }

    // Points the fiscal components at a local simulator. The order matters: the simulator must be
    // running before its address can be written to the configuration, and the environment must
    // exist before its certificate serial can be stored for the company.
    void simulador() {
        const std::string pasta = crypto::teste::PastaCertificados();
        // The number given here is the company's CNPJ written below, without punctuation.
        sim = std::make_unique<Simulador>(std::vector<std::string>{"--terceiro", "11222333000181",
                                                                   "--terceiro-certificado", pasta + "outra.pem",
                                                                   "--terceiro-chave", pasta + "outra.key"});
        const std::string base = sim->Url("/ws/");
        // The event service is listed in both sections with the same address, the distribution
        // service in the first section alone.
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>(
            "[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=" + base + "NFeDistribuicaoDFe\nRecepcaoEvento_1.00=" + base +
            "NFeRecepcaoEvento4\n[NFe_SP_H]\nRecepcaoEvento_1.00=" + base + "NFeRecepcaoEvento4\n");
        ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"), QString::fromStdString(Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = "
                "'Homologação', CERTIFICADO_DIGITAL_NFE = '" +
                ambiente->serie_empresa + "' WHERE CADASTRO = 1");
        // executa() alone leaves the session with the company data read earlier, so the new CNPJ,
        // state and certificate are loaded explicitly.
        carrega_dados_sessao();
        fiscal::componentes_fiscais().ZxDFe.Configuracoes().WebServices().DefineTimeOut(8000);
        // Waits are recorded and not slept through: the test runs at full speed and can still
        // check how long the program meant to wait.
        fiscal::espera_download_xml = [this](int ms) { esperas.push_back(ms); };
    }

    void guarda(const Linha& l) {
        // Makes an SQL literal. A null pointer becomes NULL, while an empty string stays an empty
        // text, a difference the row without a number relies on. Quotes are doubled, so O'BRIEN is
        // written as 'O''BRIEN'.
        const auto texto = [](const char* s) {
            return s ? "'" + QString::fromUtf8(s).replace(QLatin1Char('\''), QStringLiteral("''")).toStdString() + "'"
                     : std::string("NULL");
        };
        // The NSU is the row number padded to 15 digits, so a test that sees 000000000000002 knows
        // it is looking at row 2. The stored XML holds the row's key, which lets a test recognise
        // whose file was written; its root is nfeProc even when `tipo_xml` says 'Resumido'.
        executa("INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CNPJ_CPF, CHAVE_ACESSO, NOME_DESTINATARIO, "
                "EMISSAO, TOTAL, STATUS, SITUACAO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EXCLUIDA, DUPLICADA, TIPO_XML, "
                "TIPO_NOTA_FISCAL, SITUACAO_NOTA_FISCAL, AUTORIZACAO, EVENTO, ARQUIVO_XML) VALUES (1, " +
                std::to_string(l.numero) + ", '" + QStringLiteral("%1").arg(l.numero, 15, 10, QLatin1Char('0')).toStdString() +
                "', '11.444.777/0001-61', '" + chave_propria(l.chave).toStdString() + "', " + texto(l.nome) + ", '" +
                l.emissao + "', 100, " + texto(l.status) + ", " + texto(l.situacao) + ", " + texto(l.numero_nota) +
                ", '001', " + texto(l.excluida) + ", 'Não', " + texto(l.tipo_xml) + ", 'Saída', 1, '" + l.emissao +
                "', " + texto(l.evento) + ", '<nfeProc><chave>" + chave_propria(l.chave).toStdString() + "</chave></nfeProc>')");
    }

    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(kTelaMDe);
        j->show();
        // Handles the pending events before returning, so that tests can read the rows and the
        // detail labels at once. The caller owns the window.
        QCoreApplication::processEvents();
        return j;
    }
    // A label's or a link button's text.
    static QString rotulo(QDialog* j, const QString& nome) {
        // Tries a label first and then a button, since some of the texts sit on clickable links. A
        // control of another kind gives an empty text, so comparing with an empty string would not
        // prove that the right control was found.
        QWidget* w = Driver(j).achaControle(nome);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            return l->text();
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            return b->text();
        }
        return {};
    }
    static QTableView* grade(QDialog& j) { return j.findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra")); }
    // A column of every listed row, by field.
    static QStringList coluna(QDialog& j, const char* campo) {
        QTableView* g = grade(j);
        QAbstractItemModel* m = g->model();
        // A column is recognised by the field name in its header data or, failing that, by its
        // place in campos(). If neither matches, the index stays at -1.
        int c = -1;
        for (int i = 0; i < m->columnCount(); ++i) {
            if (m->headerData(i, Qt::Horizontal, Qt::UserRole + 1).toString() == QLatin1String(campo) ||
                campos().value(i) == QLatin1String(campo)) {
                c = i;
            }
        }
        QStringList r;
        // The model grows in packets, so this returns the rows fetched so far and not necessarily
        // everything the filter matches.
        for (int i = 0; i < m->rowCount(); ++i) {
            r << m->index(i, c).data().toString();
        }
        return r;
    }
    static QStringList campos() {
        // The order is that of the grid's sections, and some tests use the positions as plain
        // numbers: 0 is EVENTO, 5 NUMERO_NOTA_FISCAL, 7 EMISSAO, 8 NOME_DESTINATARIO, 11 TIPO_XML,
        // 13 SITUACAO and 15 AUTORIZACAO. Moving an entry here means changing those numbers too.
        return {QStringLiteral("EVENTO"),           QStringLiteral("EVENTO_SEQUENCIA"),
                QStringLiteral("EVENTO_DESCRICAO"), QStringLiteral("EVENTO_JUSTIFICATIVA"),
                QStringLiteral("EVENTO_CORRECAO"),  QStringLiteral("NUMERO_NOTA_FISCAL"),
                QStringLiteral("SERIE_NOTA_FISCAL"), QStringLiteral("EMISSAO"),
                QStringLiteral("NOME_DESTINATARIO"), QStringLiteral("CNPJ_CPF"),
                QStringLiteral("TOTAL"),            QStringLiteral("TIPO_XML"),
                QStringLiteral("DATA_MANIFESTACAO"), QStringLiteral("SITUACAO"),
                QStringLiteral("STATUS"),           QStringLiteral("AUTORIZACAO")};
    }
    // Makes the row whose key is `chave` current, as a click on it would.
    static void escolhe(QDialog& j, const QString& chave, const char* campo_chave = "NOME_DESTINATARIO") {
        QTableView* g = grade(j);
        // The key is not among the grid's columns, so the rows are made current one after another
        // until the detail label shows it. The row count is read again on each pass, which takes
        // in packets fetched on the way. `campo_chave` only chooses the cell that becomes current.
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            g->setCurrentIndex(g->model()->index(i, static_cast<int>(campos().indexOf(QString::fromLatin1(campo_chave)))));
            if (rotulo(&j, QStringLiteral("lblchave_acesso")) == chave) {
                return;
            }
        }
        // Records the failure without stopping the test, and the last row tried stays current.
        ADD_FAILURE() << "key not listed: " << chave.toStdString();
    }
    static void duploClique(QDialog& j) {
        QTableView* g = grade(j);
        // Works on the row that is already current, so a test calls escolhe() first or relies on
        // the row the window selected itself. The click lands on the invoice number cell.
        const QModelIndex i = g->model()->index(g->currentIndex().row(), static_cast<int>(campos().indexOf(QStringLiteral("NUMERO_NOTA_FISCAL"))));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // The one message shown since the last look, or all of them when not one.
    static std::string mensagem() {
        // Reading consumes the messages. One message comes back as it is; two come back as "<2>
        // first || second" and none as "<0> ", so a wrong count shows in the comparison itself.
        const QStringList m = test::mensagens();
        return (m.size() == 1 ? m[0] : QStringLiteral("<%1> ").arg(m.size()) + m.join(QStringLiteral(" || "))).toStdString();
    }
    std::function<void(Driver&)> registraAbertura(AberturaCompra& a) {
        // `a` is captured by reference and must outlive the comJanelas() call. The globals are
        // copied while the window is open, because the receipt date is cleared again once it
        // closes.
        return [&a](Driver& d) {
            ++a.vezes;
            a.arquivo = d.janela()->property("arquivo_xml_importacao").toString();
            a.recebimento = data_recebimento_padrao;
            a.numero = numero_documento;
        };
    }

    std::unique_ptr<Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::vector<int> esperas;
    QStringList navegador_;
    QStringList abertos_;
};

// ---- the list

// Keys 1 to 6, one per situation, key 1 with its summary and full XML and an event; key 7
// excluded in both its rows.
void guardaRegistroVariado(const std::function<void(const Linha&)>& guarda) {
    // Rows 1 to 3 are three documents of key 1, which shows what a filter does with a key that has
    // several rows. Key 7 has its summary and its full XML both excluded. The store function is
    // passed in because guarda() is a protected member of the fixture.
    guarda({.numero = 1, .chave = 1, .numero_nota = "000000001"});
    guarda({.numero = 2, .chave = 1, .tipo_xml = "Completo", .numero_nota = "000000001"});
    guarda({.numero = 3, .chave = 1, .tipo_xml = "Evento Completo", .numero_nota = "000000001", .evento = "110110"});
    guarda({.numero = 4, .chave = 2, .situacao = "Ciência da Emissão", .tipo_xml = "Completo", .numero_nota = "000000002"});
    guarda({.numero = 5, .chave = 3, .situacao = "Confirmada", .tipo_xml = "Completo", .numero_nota = "000000003"});
    guarda({.numero = 6, .chave = 4, .situacao = "Não Realizada", .numero_nota = "000000004"});
    guarda({.numero = 7, .chave = 5, .situacao = "Desconhecida", .numero_nota = "000000005"});
    guarda({.numero = 8, .chave = 7, .numero_nota = "000000007", .excluida = "Sim"});
    guarda({.numero = 9, .chave = 7, .tipo_xml = "Completo", .numero_nota = "000000007", .excluida = "Sim"});
}

struct CasoFiltro {
    int tecla;
    const char* radio;
    const char* numeros;   // NUMERO_NOTA_FISCAL|TIPO_XML of the rows listed
    // The expected state of the register button, of the two menu actions and of the PDF button, in
    // that order.
    bool registrar, excluir, recuperar, pdf;
    bool evento, tipo_xml, data_manifestacao, situacao;  // columns shown
};
// Key 1 tells the filters apart. F5 and F12 list its full XML and neither its summary nor its
// event, and F11 lists the event row alone. F10 does not reduce a key to one row: both rows of key
// 7 appear. F12 leaves out the excluded key 7 although it lists all the situations.
const CasoFiltro kFiltros[] = {
    {Qt::Key_F5, "rbpendentes", "000000001|Completo", true, true, false, true, false, true, false, false},
    {Qt::Key_F6, "rbciencia_emissao", "000000002|Completo", true, false, false, true, false, true, true, false},
    {Qt::Key_F7, "rbconfirmadas", "000000003|Completo", true, false, false, true, false, true, true, false},
    {Qt::Key_F8, "rbnao_realizadas", "000000004|Resumido", true, false, false, true, false, true, true, false},
    {Qt::Key_F9, "rbdesconhecidas", "000000005|Resumido", true, false, false, true, false, true, true, false},
    {Qt::Key_F10, "rbexcluidos", "000000007|Resumido,000000007|Completo", false, false, true, true, false, true, true,
     true},
    {Qt::Key_F11, "rbeventos", "000000001|Evento Completo", false, false, false, false, true, false, false, false},
    {Qt::Key_F12, "rbtodas",
     "000000001|Completo,000000002|Completo,000000003|Completo,000000004|Resumido,000000005|Resumido", true, false,
     false, true, false, true, true, true},
};

TEST_F(GerenciarMDeTest, EachFilterKeyListsItsRowsOneAKeyAndSetsItsControls) {
    guardaRegistroVariado([this](const Linha& l) { guarda(l); });
    auto j = janela();
    Driver d(j.get());
    auto* menu_excluir = j->findChild<QAction*>(QStringLiteral("mniexcluir"));
    auto* menu_recuperar = j->findChild<QAction*>(QStringLiteral("mnirecuperar"));
    for (const CasoFiltro& c : kFiltros) {
        SCOPED_TRACE(c.radio);
        // One window goes through all the filters in turn, so a column or button that an earlier
        // filter changed and a later one fails to set back is caught as well.
        d.tecla(c.tecla);
        EXPECT_TRUE(d.controle<QRadioButton>(QString::fromLatin1(c.radio))->isChecked());
        QStringList listadas;
        const QStringList n = coluna(*j, "NUMERO_NOTA_FISCAL"), t = coluna(*j, "TIPO_XML");
        for (int i = 0; i < n.size(); ++i) {
            listadas << n[i] + QLatin1Char('|') + t[i];
        }
        EXPECT_EQ(listadas.join(QLatin1Char(',')).toStdString(), c.numeros);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnregistrar")), c.registrar);
        EXPECT_EQ(menu_excluir->isEnabled(), c.excluir);
        EXPECT_EQ(menu_recuperar->isEnabled(), c.recuperar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnvisualizar_pdf")), c.pdf);
        QTableView* g = grade(*j);
        EXPECT_EQ(!g->isColumnHidden(0), c.evento);
        EXPECT_EQ(!g->isColumnHidden(11), c.tipo_xml);
        // Column 15, the authorisation, is expected to appear and disappear together with the XML
        // type, hence the same flag.
        EXPECT_EQ(!g->isColumnHidden(15), c.tipo_xml);
        EXPECT_EQ(!g->isColumnHidden(12), c.data_manifestacao);
        EXPECT_EQ(!g->isColumnHidden(13), c.situacao);
        if (c.evento) {
            EXPECT_EQ(g->columnWidth(4), 200);
        }
    }
    // The detail: the key's row and its NSU.
    d.tecla(Qt::Key_F5);
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblchave_acesso")), chave_propria(1));
    // Row 2, the full XML, stands for key 1 in the list, so its NSU is shown and not the one of
    // the summary in row 1.
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblnsu")), QStringLiteral("000000000000002"));
}

TEST_F(GerenciarMDeTest, RowsComeThirtyAtATimeAndAllAtOnceUnderConfirmed) {
    // Rows 1 to 40 are pending and 41 to 75 confirmed, both more than one packet of 30. The key is
    // a prefix of 24 digits plus the number in 20 places. ASCII_CHAR(227) supplies the "ã" of
    // 'Não' by its code, which keeps the block itself plain ASCII.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 75) DO BEGIN "
            "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CHAVE_ACESSO, NOME_DESTINATARIO, SITUACAO, "
            "EXCLUIDA, DUPLICADA, TIPO_XML, STATUS, NUMERO_NOTA_FISCAL) VALUES (1, :I, LPAD(:I, 15, '0'), "
            "'352401114447770001615500' || LPAD(:I, 20, '0'), 'F', IIF(:I <= 40, 'Pendente', 'Confirmada'), "
            "'N' || ASCII_CHAR(227) || 'o', 'N' || ASCII_CHAR(227) || 'o', 'Resumido', 'Autorizada', LPAD(:I, 9, '0')); "
            "I = I + 1; END END");
    auto j = janela();
    Driver d(j.get());
    QTableView* g = grade(*j);
    EXPECT_EQ(g->model()->rowCount(), 30);
    // Reaching the last row fetched brings the next packet.
    g->setCurrentIndex(g->model()->index(29, 6));
    // Index 29 is the last of the first 30 rows. The second packet is cut short by the end of the
    // data: 30 and the 10 remaining pending rows make 40.
    EXPECT_EQ(g->model()->rowCount(), 40);
    d.tecla(Qt::Key_F7);
    // All 35 confirmed rows are there at once, without moving to the last row, although they are
    // more than a packet.
    EXPECT_EQ(g->model()->rowCount(), 35);
}

// With the latest-first order the list walks an index from the newest register row: its first
// packet reads about its own rows, not the whole register sorted.
TEST_F(GerenciarMDeTest, TheLatestFirstListReadsItsFirstPacketWithoutSortingTheRegister) {
    // The register has to be much larger than a packet, or reading it whole could not be told from
    // reading its first rows.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CHAVE_ACESSO, NOME_DESTINATARIO, SITUACAO, "
            "EXCLUIDA, DUPLICADA, TIPO_XML, STATUS, NUMERO_NOTA_FISCAL) VALUES (1, :I, LPAD(:I, 15, '0'), "
            "'352401114447770001615500' || LPAD(:I, 20, '0'), 'F', 'Pendente', "
            "'N' || ASCII_CHAR(227) || 'o', 'N' || ASCII_CHAR(227) || 'o', 'Completo', 'Autorizada', LPAD(:I, 9, '0')); "
            "I = I + 1; END END");
    for (const char* ordem : {"1", "2"}) {
        SCOPED_TRACE(ordem);
        // Set before the window is created, and through empresa(), so that the session already
        // holds the order when the list is first read.
        empresa(std::string("UTILIZA_ORDEM_DESC_MDE = '") + ordem + "'");
        const auto leituras = [this] {
            return leituras_tabela(banco(), "MOV_REGISTRO_NF_DESTINADA");
        };
        // The difference between two readings of the table's counter covers creating and showing
        // the window and nothing else; the second one is taken before the test itself looks at the
        // rows.
        const long long antes = leituras();
        auto j = janela();
        const long long lidas = leituras() - antes;
        const QStringList n = coluna(*j, "NUMERO_NOTA_FISCAL");
        ASSERT_EQ(n.size(), 30);
        // With '2' the packet runs from 3000 down to 2971, with '1' from 1 up to 30, thirty rows
        // either way.
        EXPECT_EQ(n.first(), *ordem == '2' ? QStringLiteral("000003000") : QStringLiteral("000000001"));
        EXPECT_EQ(n.last(), *ordem == '2' ? QStringLiteral("000002971") : QStringLiteral("000000030"));
        // The limit is ten times the packet and a tenth of the register: it leaves room for extra
        // reads per row, while a sort would have to read all 3000 rows.
        EXPECT_LT(lidas, 300);
    }
}

struct CasoPesquisa {
    // The key that opens the search box. The text actually searched is `digitado`, which is set in
    // the box afterwards.
    int tecla;
    const char* digitado;
    const char* numeros;
};
// Letters search the names: "ABC" finds two, sorted by name, so "A_C ABC" comes before "COMERCIO
// ABC". Wildcards and quotes are taken literally, which is why "A%C" and the text with OR find
// nothing. For numbers, leading zeros make no difference: "000123" and "123" both find 000000123.
// The 44 digits are the key chave_propria(123), and twenty nines check that a number too long for
// an integer simply finds nothing.
const CasoPesquisa kPesquisas[] = {
    {Qt::Key_A, "ABC", "000000003,000000001"},  // by name first
    {Qt::Key_A, "A_C", "000000003"},  // "_" matches itself, not any character
    {Qt::Key_A, "A%C", ""},
    {Qt::Key_O, "O'BRIEN", "000000004"},
    {Qt::Key_O, "O' OR '1'='1", ""},
    {Qt::Key_0, "000123", "000000123"},
    {Qt::Key_1, "123", "000000123"},
    {Qt::Key_0, "0", ""},  // the row without number
    {Qt::Key_3, "35240111444777000161550010000000000000000123", "000000123"},
    {Qt::Key_9, "99999999999999999999", "<none>"},
};

TEST_F(GerenciarMDeTest, ATypedLetterOrDigitSearchesNamesKeysOrNumbersAndQuotesFindNothingBad) {
    guarda({.numero = 1, .chave = 1, .nome = "COMERCIO ABC", .numero_nota = "000000001"});
    guarda({.numero = 2, .chave = 2, .nome = "OUTRO", .numero_nota = "000000002"});
    guarda({.numero = 3, .chave = 3, .nome = "A_C ABC", .numero_nota = "000000003"});
    guarda({.numero = 4, .chave = 4, .nome = "O'BRIEN", .numero_nota = "000000004"});
    guarda({.numero = 5, .chave = 123, .nome = "NUMERADA", .numero_nota = "000000123"});
    guarda({.numero = 6, .chave = 6, .nome = "SEM NUMERO", .numero_nota = ""});
    auto j = janela();
    Driver d(j.get());
    for (const CasoPesquisa& c : kPesquisas) {
        SCOPED_TRACE(c.digitado);
        QString titulo;
        // In Qt's key codes the digits come before the letters, so this comparison sends letters
        // with Shift and digits without it.
        const QStringList abertas = comJanelas([&] { d.tecla(c.tecla, c.tecla >= Qt::Key_A ? Qt::ShiftModifier : Qt::NoModifier); },
                                               {[&](Driver& p) {
                                                   titulo = p.texto(QStringLiteral("lbldescricao_campo"));
                                                   p.controle<QLineEdit>(QStringLiteral("edtprocura"))->setText(QString::fromUtf8(c.digitado));
                                                   p.clica(QStringLiteral("btnok"));
                                               }});
        // Exactly one search box may have opened; otherwise the rows read next would not come from
        // this search.
        ASSERT_EQ(abertas, QStringList{QStringLiteral("frmConsulta")});
        const QStringList n = coluna(*j, "NUMERO_NOTA_FISCAL");
        const std::string esperado = std::string(c.numeros) == "<none>" ? "" : c.numeros;
        // The row found has an empty number, and joining that gives the same text as an empty
        // list. The name is compared instead, to prove that a row was found.
        if (std::string(c.digitado) == "0") {
            EXPECT_EQ(coluna(*j, "NOME_DESTINATARIO"), QStringList{QStringLiteral("SEM NUMERO")});
        } else {
            EXPECT_EQ(n.join(QLatin1Char(',')).toStdString(), esperado);
        }
        EXPECT_TRUE(test::mensagens().isEmpty());
        // One reload only: the next filter key lists everything again.
        d.tecla(Qt::Key_F5);
        // F5 must bring all six rows back. A search text that was still in force would shorten
        // this list and spoil the next case.
        EXPECT_EQ(coluna(*j, "NUMERO_NOTA_FISCAL").size(), 6);
    }
}

TEST_F(GerenciarMDeTest, TheIssueDateTitleSortsThroughTheDatabaseAndOthersInMemory) {
    // Name, number and issue date each give a different order, so sorting by the wrong column
    // cannot pass by chance.
    guarda({.numero = 1, .chave = 1, .nome = "BETA", .numero_nota = "000000002", .emissao = "2024-03-12 10:00:00"});
    guarda({.numero = 2, .chave = 2, .nome = "ALFA", .numero_nota = "000000003", .emissao = "2024-03-10 10:00:00"});
    guarda({.numero = 3, .chave = 3, .nome = "GAMA", .numero_nota = "000000001", .emissao = "2024-03-11 10:00:00"});
    auto j = janela();
    QHeaderView* h = grade(*j)->horizontalHeader();
    EXPECT_EQ(coluna(*j, "NOME_DESTINATARIO").join(QLatin1Char(',')), QStringLiteral("BETA,ALFA,GAMA"));
    // Column 8 sorts by name and 5 by number (1 GAMA, 2 BETA, 3 ALFA). Column 7 is the issue date
    // and appears twice: the first click gives 10, 11 and 12 March, the second reverses it. The
    // cases depend on this order.
    struct {
        int coluna;
        const char* ordem;
    } const casos[] = {{8, "ALFA,BETA,GAMA"}, {5, "GAMA,BETA,ALFA"}, {7, "ALFA,GAMA,BETA"}, {7, "BETA,GAMA,ALFA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // The header's own click signal (offscreen, a mouse click lands only on the first section).
        Q_EMIT h->sectionClicked(c.coluna);
        EXPECT_EQ(coluna(*j, "NOME_DESTINATARIO").join(QLatin1Char(',')).toStdString(), c.ordem);
        EXPECT_EQ(h->model()->headerData(c.coluna, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    }
}

// ---- the filter dialog

struct CasoFiltroDialogo {
    const char* nome;
    // Ticks a condition and types its values; the loop that uses the case confirms the dialog with
    // F12.
    std::function<void(Driver&)> preenche;
    const char* numeros;
};

TEST_F(GerenciarMDeTest, TheFilterDialogsConditionsHoldForEveryLaterReload) {
    // Rows 1 and 2 are pending and can show up in the cases below. Row 3 is confirmed, so it stays
    // out of the pending list whatever the conditions say, and serves to check the change of
    // filter at the end.
    guarda({.numero = 1, .chave = 1, .numero_nota = "000000010", .emissao = "2024-03-10 08:00:00"});
    guarda({.numero = 2, .chave = 2, .numero_nota = "000000020", .emissao = "2024-03-11 23:00:00"});
    guarda({.numero = 3, .chave = 3, .situacao = "Confirmada", .numero_nota = "000000030", .emissao = "2024-03-12 08:00:00"});
    executa("UPDATE MOV_REGISTRO_NF_DESTINADA SET DATA_MANIFESTACAO = '2024-03-15' WHERE NUMERO = 2");
    // Gives row 1 another CNPJ, so that filtering by supplier 20 leaves row 2 alone in the pending
    // list.
    executa("UPDATE MOV_REGISTRO_NF_DESTINADA SET CNPJ_CPF = '22.333.444/0001-55' WHERE NUMERO = 1");
    const auto marca = [](Driver& f, const char* caixa) { f.controle<QCheckBox>(QString::fromLatin1(caixa))->setChecked(true); };
    // A first number without a last one means exactly that number. A single issue date covers the
    // whole day: 11/03/2024 finds the note of 23:00. An impossible date such as 31/02/2024 adds no
    // condition, so both pending rows stay listed.
    const CasoFiltroDialogo casos[] = {
        {"numero", [&](Driver& f) { marca(f, "cbnumero_nota_fiscal"); f.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("20")); }, "000000020"},
        {"numero faixa", [&](Driver& f) {
             marca(f, "cbnumero_nota_fiscal");
             // The quote is dropped by the field, which leaves 10; the range from 10 to 25 then
             // holds the numbers 10 and 20.
             f.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("1'0"));
             f.digita(QStringLiteral("edtnumero_final"), QStringLiteral("25"));
         }, "000000010,000000020"},
        {"emissao um dia", [&](Driver& f) { marca(f, "cbdata_emissao"); f.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("11032024")); }, "000000020"},
        {"emissao invalida", [&](Driver& f) { marca(f, "cbdata_emissao"); f.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("31022024")); }, "000000010,000000020"},
        {"manifestacao", [&](Driver& f) {
             marca(f, "cbdata_manifestacao");
             f.digita(QStringLiteral("edtmanifestacao_inicial"), QStringLiteral("01032024"));
             f.digita(QStringLiteral("edtmanifestacao_final"), QStringLiteral("31032024"));
         }, "000000020"},
        {"fornecedor", [&](Driver& f) {
             marca(f, "cbfornecedor");
             f.digita(QStringLiteral("edtfornecedor"), QStringLiteral("20"));
             // Moves the focus away from the code, so that the supplier is looked up before F12
             // confirms the dialog.
             f.foca(QStringLiteral("edtnumero_inicial"));
         }, "000000020"},
        {"chave", [&](Driver& f) { marca(f, "cbchave_acesso"); f.digita(QStringLiteral("edtchave_acesso"), chave_propria(1)); }, "000000010"},
    };
    auto j = janela();
    Driver d(j.get());
    // The dialog is opened again for each case on the same window, and its new conditions replace
    // the earlier ones: number 20 from the first case and key 1 from the last could never be met
    // together.
    for (const CasoFiltroDialogo& c : casos) {
        SCOPED_TRACE(c.nome);
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                       c.preenche(f);
                       f.tecla(Qt::Key_F12);
                   }});
        EXPECT_EQ(coluna(*j, "NUMERO_NOTA_FISCAL").join(QLatin1Char(',')).toStdString(), c.numeros);
        EXPECT_TRUE(test::mensagens().isEmpty());
    }
    // The last conditions stay for another filter key; the dialog left with Esc clears them.
    d.tecla(Qt::Key_F7);
    // The condition still in force asks for key 1, and the only confirmed row has key 3.
    EXPECT_TRUE(coluna(*j, "NUMERO_NOTA_FISCAL").isEmpty());
    d.tecla(Qt::Key_F5);
    EXPECT_EQ(coluna(*j, "NUMERO_NOTA_FISCAL").join(QLatin1Char(',')), QStringLiteral("000000010"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) { f.tecla(Qt::Key_Escape); }});
    // Without conditions, both pending rows are back.
    EXPECT_EQ(coluna(*j, "NUMERO_NOTA_FISCAL").size(), 2);

    // Refusals keep the dialog open on the field at fault.
    const struct {
        const char* caixa;
        const char* mensagem;
        const char* foco;
    } recusas[] = {{"cbfornecedor", "Atenção: Fornecedor não informado ou inexistente. Verifique...", "edtfornecedor"},
                   {"cbchave_acesso", "Atenção: Chave de Acesso não informada. Verifique...", "edtchave_acesso"}};
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caixa);
        QString foco;
        bool aberta = false;
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                       marca(f, r.caixa);
                       f.clica(QStringLiteral("btnfiltrar"));
                       // Focus and visibility are read inside the callback, while the dialog is
                       // still up after the refused attempt.
                       foco = f.focado();
                       aberta = f.janela()->isVisible();
                   }});
        EXPECT_EQ(mensagem(), r.mensagem);
        EXPECT_EQ(foco, QString::fromLatin1(r.foco));
        EXPECT_TRUE(aberta);
    }
    // A person who is not a supplier is named and emptied.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                   marca(f, "cbfornecedor");
                   f.digita(QStringLiteral("edtfornecedor"), QStringLiteral("22"));
                   // Leaving the code field is what triggers the check, so the field is already
                   // empty when the next line reads it. Person 22 exists but is registered as a
                   // customer only, which is a different refusal from a missing supplier.
                   f.foca(QStringLiteral("btnfiltrar"));
                   EXPECT_TRUE(f.texto(QStringLiteral("edtfornecedor")).isEmpty());
               }});
    EXPECT_EQ(mensagem(), "Atenção: CLIENTE APENAS não está configurado como fornecedor. Verifique...");
}

TEST_F(GerenciarMDeTest, TheFilterDialogsFieldsTakeDigitsOnlyAndItsLookupFillsTheSupplier) {
    auto j = janela();
    Driver d(j.get());
    // Takes the place of the person lookup and answers with code 20, so the test checks what the
    // dialog does with the answer and not the lookup itself.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 20);
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                   confereCondicaoFiltro(f, QStringLiteral("cbnumero_nota_fiscal"), QStringLiteral("edtnumero_inicial"));
                   confereCondicaoFiltro(f, QStringLiteral("cbfornecedor"), QStringLiteral("edtfornecedor"));
                   confereCondicaoFiltro(f, QStringLiteral("cbchave_acesso"), QStringLiteral("edtchave_acesso"));
                   f.clica(QStringLiteral("cbfornecedor"));
                   // Set to true on purpose: finding it false afterwards proves that the dialog
                   // resets it before it asks for suppliers, and not that it happened to be false.
                   consulta_clientes = true;
                   f.tecla(Qt::Key_F4);
                   EXPECT_EQ(consulta.aberturas, 1);
                   EXPECT_TRUE(consulta_fornecedores);
                   EXPECT_FALSE(consulta_clientes);
                   EXPECT_EQ(f.texto(QStringLiteral("edtfornecedor")), QStringLiteral("20"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
                   // The shared title must be the dialog's again after the lookup closes, and the
                   // main window's after the dialog closes, which is checked further down.
                   EXPECT_EQ(titulo_tela_atual, QStringLiteral("Opção de Filtro das Notas Fiscais Eletrônicas..."));
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    // The condition names a parameter and does not contain the CNPJ itself, so whatever reuses
    // this text must also supply F_CNPJ_CPF.
    EXPECT_EQ(filtro_relatorio, QStringLiteral(" AND CNPJ_CPF = :F_CNPJ_CPF"));
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_TRUE(test::mensagens().isEmpty());
}

// ---- exclusion, recovery and the CSV

TEST_F(GerenciarMDeTest, ExcludingAndRecoveringMoveTheRowBetweenTheLists) {
    guarda({.numero = 1, .chave = 1, .nome = "FORNECEDOR X", .numero_nota = "000000042"});
    auto j = janela();
    Driver d(j.get());
    auto* excluir = j->findChild<QAction*>(QStringLiteral("mniexcluir"));
    auto* recuperar = j->findChild<QAction*>(QStringLiteral("mnirecuperar"));
    // Not under "Pendentes": nothing asked.
    recuperar->trigger();
    EXPECT_TRUE(test::mensagens().isEmpty());
    // Answers are set before the action is triggered, because the question is asked while the call
    // is still running. A "no" must show the question and leave the row as it was.
    messages().answers = {false};
    excluir->trigger();
    EXPECT_EQ(mensagem(), "Confirmação: FORNECEDOR: FORNECEDOR X\nNÚMERO: 000000042\nSÉRIE: 001\n\nDeseja realmente mover "
                          "esta NF-e para as excluídas?");
    EXPECT_EQ(linhas(QStringLiteral("SELECT EXCLUIDA FROM MOV_REGISTRO_NF_DESTINADA")), QStringList{QStringLiteral("Não")});
    messages().answers = {true};
    excluir->trigger();
    // Throws away the question, whose text was compared above, so that the next check sees the
    // recovery's question alone.
    test::mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT EXCLUIDA FROM MOV_REGISTRO_NF_DESTINADA")), QStringList{QStringLiteral("Sim")});
    // The row leaves the pending list without a key press, so the exclusion reloads the list
    // itself.
    EXPECT_TRUE(coluna(*j, "NUMERO_NOTA_FISCAL").isEmpty());
    // The recovery acts on the current row, so the excluded rows have to be listed first.
    d.tecla(Qt::Key_F10);
    messages().answers = {true};
    recuperar->trigger();
    EXPECT_EQ(mensagem(), "Confirmação: FORNECEDOR: FORNECEDOR X\nNÚMERO: 000000042\nSÉRIE: 001\n\nDeseja realmente voltar "
                          "esta NF-e para \"Pendente\"?");
    EXPECT_EQ(linhas(QStringLiteral("SELECT EXCLUIDA FROM MOV_REGISTRO_NF_DESTINADA")), QStringList{QStringLiteral("Não")});
}

TEST_F(GerenciarMDeTest, TheCSVCarriesOneCodeALineForEverySituation) {
    QTemporaryDir pasta;
    // Points to a folder that does not exist inside the temporary one, so the check for stray
    // files can look at a folder that belongs to this test alone.
    executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + pasta.path().toStdString() + "/falta' WHERE CADASTRO = 1");
    guarda({.numero = 1, .chave = 1, .situacao = "Ciência da Emissão"});
    guarda({.numero = 2, .chave = 2, .situacao = "Confirmada"});
    guarda({.numero = 3, .chave = 3});
    guarda({.numero = 4, .chave = 4, .situacao = "Desconhecida"});
    guarda({.numero = 5, .chave = 5, .situacao = "Não Realizada"});
    guarda({.numero = 6, .chave = 6, .situacao = "Ciência da Emissão"});
    auto j = janela();
    Driver d(j.get());
    // The name follows the fixed clock, with day and month unpadded: 2 March 2026 gives 2_3_2026.
    const QString arquivo = pasta.path() + QStringLiteral("/nota_fiscal_compra_mde_2_3_2026.csv");
    // Says yes to the question and returns what was shown after it, dropping the question itself.
    const auto gera = [&] {
        messages().answers = {true};
        d.clica(QStringLiteral("btngerar_arquivo"));
        const QStringList m = test::mensagens();
        return m.mid(1).join(QStringLiteral(" || ")).toStdString();
    };
    // A missing folder is told before any file is made.
    EXPECT_EQ(gera(), "Atenção: O diretório de criação do arquivo não existe.\rVerifique nas configurações do sistema o campo: "
                      "\"Diretório de Exportação do Arquivo de Produtos do Site\".");
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + pasta.path().toStdString() + "' WHERE CADASTRO = 1");
    // The folder was changed straight in the table, so the session is loaded again before the next
    // attempt; F12 then lists all six rows, since the file is made from the list.
    carrega_dados_sessao();
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(gera(), "Atenção: Arquivo gerado com sucesso!\rSalvo em " + arquivo.toStdString());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString k = QStringLiteral("'") + chave_propria(0).left(25);
    // A line is an apostrophe, the 44 digits, a semicolon, the code and CR LF.
    const auto linha = [&](int n, const char* codigo) {
        return QStringLiteral("'%1;%2\r\n").arg(chave_propria(n), QString::fromLatin1(codigo));
    };
    // The lines keep the order of the list. Row 3 is still pending and gets 210210, the same code
    // as the two rows with 'Ciência da Emissão'; confirmed gives 210200, unknown 210220 and not
    // carried out 210240.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).toStdString(),
              (linha(1, "210210") + linha(2, "210200") + linha(3, "210210") + linha(4, "210220") + linha(5, "210240") +
               linha(6, "210210"))
                  .toStdString());
    f.close();
    // An empty list: an empty file, still reported.
    d.tecla(Qt::Key_F11);
    EXPECT_EQ(gera(), "Atenção: Arquivo gerado com sucesso!\rSalvo em " + arquivo.toStdString());
    // A size of zero also proves that the six earlier lines were replaced and not kept, as the
    // file has the same name.
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
    // "Não" to the question writes nothing.
    QFile::remove(arquivo);
    // The file is removed first, so its absence at the end shows that nothing was written. The
    // single message is the question.
    messages().answers = {false};
    d.clica(QStringLiteral("btngerar_arquivo"));
    EXPECT_EQ(test::mensagens().size(), 1);
    EXPECT_FALSE(QFile::exists(arquivo));
}

// ---- rows already in the register: views and the entry of a stored full XML

TEST_F(GerenciarMDeTest, TheDANFEIsRefusedForACancelledRowAndASummaryIsOfferedTheAcknowledgementFirst) {
    // The cancelled row has its full XML, so the refusal can only come from its status and not
    // from a missing document.
    guarda({.numero = 1, .chave = 1, .tipo_xml = "Completo", .status = "Cancelada"});
    guarda({.numero = 2, .chave = 2, .numero_nota = "000000002"});
    auto j = janela();
    Driver d(j.get());
    escolhe(*j, chave_propria(1));
    d.clica(QStringLiteral("btnvisualizar_pdf"));
    EXPECT_EQ(mensagem(), "Atenção: Não é possível visualizar o DANF-e desta NF-e, pois ela está \"Cancelada\".");
    EXPECT_TRUE(abertos_.isEmpty());
    escolhe(*j, chave_propria(2));
    // Declining ends the request there. This test starts no simulator, so it must stop before
    // anything would be sent.
    messages().answers = {false};
    d.clica(QStringLiteral("btnvisualizar_pdf"));
    EXPECT_EQ(mensagem(), "Confirmação: XML Resumido... Deseja realizar a ciência da emissão para que seja possível baixar o "
                          "XML Completo e poder visualizar o DANF-e?");
    EXPECT_TRUE(abertos_.isEmpty());
    // The XML of any row goes to the program's browser.
    d.clica(QStringLiteral("btnvisualizar_xml"));
    ASSERT_EQ(navegador_.size(), 1);
    QFile x(navegador_[0]);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_TRUE(navegador_[0].endsWith(chave_propria(2) + QStringLiteral("-nfe.xml")));
    EXPECT_EQ(QString::fromUtf8(x.readAll()), QStringLiteral("<nfeProc><chave>%1</chave></nfeProc>").arg(chave_propria(2)));
}

TEST_F(GerenciarMDeTest, ADoubleClickOnAKeyAlreadyEnteredOpensThatInvoice) {
    guarda({.numero = 1, .chave = 1, .situacao = "Confirmada", .tipo_xml = "Completo"});
        QString agrupada = chave_propria(1);
    // Splits the key into eleven groups of four, as in "3524 0111 ...". Working from position 40
    // down to 4 keeps the positions still to be used from shifting. The invoice must be recognised
    // although its stored key has blanks and the register's has none.
    for (int i = 40; i > 0; i -= 4) {
        agrupada.insert(i, QLatin1Char(' '));
    }
    guardaNota(57, 123, "1", "Lançada", ", IDENTIFICACAO_ARQUIVO_XML", ", '" + agrupada.toStdString() + "'");
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F7);
    // The detail shows entry 57, which is our own number, apart from 123/1, the supplier's number
    // and series.
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblnumero_compra")), QStringLiteral("57"));
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblnumero_serie_compra")), QStringLiteral("123/1"));
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblfornecedor_compra")), QStringLiteral("20 - DISTRIBUIDORA NORTE"));
    AberturaCompra a;
    comJanelas([&] { duploClique(*j); }, {registraAbertura(a)});
    EXPECT_EQ(a.vezes, 1);
    EXPECT_EQ(a.numero, 57);
    // No file is handed over, since the stored invoice is opened and nothing is imported.
    EXPECT_TRUE(a.arquivo.isEmpty());
    EXPECT_EQ(a.recebimento, QDate(2026, 3, 2));
    // The receipt date is valid during the opening and cleared afterwards; left set, it would
    // reach the next purchase window opened by other means.
    EXPECT_FALSE(data_recebimento_padrao.isValid());
    EXPECT_TRUE(test::mensagens().isEmpty());
    // The invoice's number opens it too.
    AberturaCompra b;
    comJanelas([&] { d.clica(QStringLiteral("lblnumero_compra")); }, {registraAbertura(b)});
    EXPECT_EQ(b.vezes, 1);
    EXPECT_EQ(b.numero, 57);
}

// ---- against the authority simulator

TEST_F(GerenciarMDeTest, AQueryListsTheNewDocumentsAndADoubleClickDownloadsAndOpensTheEntry) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // Must come before the window is opened, as it changes the company and reloads the session the
    // window works with.
    simulador();
    const QString k1 = chave_simulador(901), k2 = chave_simulador(902), k3 = chave_simulador(903);
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    // mid(1) drops the confirmation question and leaves what the query reported.
    EXPECT_EQ(test::mensagens().mid(1).join(QStringLiteral(" || ")).toStdString(),
              "Atenção: Novos documentos localizados com sucesso. Realize a ciência da emissão para que seja "
              "disponibilizado o XML completo da NF-e.");
    EXPECT_EQ(coluna(*j, "TIPO_XML"), QStringList(3, QStringLiteral("Resumido")));
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblchave_acesso")), k3);  // the last row

    // From a given NSU: the stored documents are passed over, the resumed event counts again.
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btnconsultar_opcoes")); }, {[](Driver& o) {
                   o.tecla(Qt::Key_F5);
                   o.digita(QStringLiteral("edtnsu"), QStringLiteral("0"));
                   o.clica(QStringLiteral("btnconfirmar"));
               }});
    // The choice is handed over through two globals, and choosing by NSU leaves the date empty.
    EXPECT_EQ(nsu_consulta_dfe, QStringLiteral("0"));
    EXPECT_TRUE(data_consulta_dfe.isEmpty());
    EXPECT_EQ(test::mensagens().mid(1).join(QStringLiteral(" || ")).toStdString(),
              "Atenção: Novos documentos localizados com sucesso. Realize a ciência da emissão para que seja "
              "disponibilizado o XML completo da NF-e.");
    // Starting again from NSU 0 goes over documents already stored. Three summaries were listed
    // before, so storing them a second time would have given at least six rows and not four.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_REGISTRO_NF_DESTINADA")), QStringList{QStringLiteral("4")});

    // The cancelled and the incoming ones are refused with their reasons.
    const struct {
        QString chave;
        const char* motivo;
    } recusas[] = {{k2, "Atenção: Não é possível importar uma nota fiscal emitida como entrada. Para o fornecedor, a nota "
                        "fiscal tem que ser de saída."},
                   {k3, "Atenção: Não é possível importar uma nota fiscal com a situação \"Cancelada\". Você pode excluir da "
                        "lista e ela ainda estará disponível em \"Filtrar Manifestações Excluídas\"."}};
    for (const auto& r : recusas) {
        escolhe(*j, r.chave);
        // No window may open. The user sees two messages, the reason for the refusal and then the
        // notice that the full XML is not available.
        EXPECT_TRUE(comJanelas([&] { duploClique(*j); }).isEmpty());
        EXPECT_EQ(test::mensagens().join(QStringLiteral(" || ")).toStdString(),
                  std::string(r.motivo) + " || Atenção: XML completo ainda não disponível para download. Aguarde 2 minutos "
                                          "e tente novamente.");
    }

    // A new key: acknowledged, downloaded and handed to a new purchase invoice with today's date.
    escolhe(*j, k1);
    AberturaCompra a;
    comJanelas([&] { duploClique(*j); }, {registraAbertura(a)});
    EXPECT_TRUE(test::mensagens().isEmpty());
    // Two waits of 2000 were asked for on the way to the download; the hook recorded them, so none
    // was really spent.
    EXPECT_EQ(esperas, (std::vector<int>{2000, 2000}));
    const QString arquivo = obtem_diretorio_dfe_empresa() + k1 + QStringLiteral("-nfe.xml");
    EXPECT_EQ(a.vezes, 1);
    // Both paths are normalised, so that a doubled separator does not count as a difference.
    EXPECT_EQ(QDir::cleanPath(a.arquivo), QDir::cleanPath(arquivo));
    EXPECT_EQ(a.numero, 0);
    EXPECT_EQ(a.recebimento, QDate(2026, 3, 2));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(k1.toLatin1()));
    // Afterwards the key's full-XML row is shown under its situation.
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbciencia_emissao"))->isChecked());
    EXPECT_EQ(coluna(*j, "TIPO_XML"), QStringList{QStringLiteral("Completo")});
    EXPECT_EQ(rotulo(j.get(), QStringLiteral("lblchave_acesso")), k1);

    // Its DANFE, written as PDF and opened with the desktop's program.
    d.clica(QStringLiteral("btnvisualizar_pdf"));
    EXPECT_TRUE(test::mensagens().isEmpty());
    ASSERT_EQ(abertos_.size(), 1);
    EXPECT_TRUE(abertos_[0].endsWith(k1 + QStringLiteral("-nfe.pdf"))) << abertos_[0].toStdString();
    std::string texto;
    // Reads the text back from the PDF, which needs the pdftotext program on the machine. Blanks
    // are removed before the search, so a key printed in groups is still found.
    ASSERT_EQ(crypto::teste::Executa("pdftotext", {abertos_[0].toStdString(), "-"}, texto), 0) << texto;
    EXPECT_NE(QString::fromStdString(texto).remove(QRegularExpression(QStringLiteral("\\s"))).indexOf(k1), -1) << texto;
}

TEST_F(GerenciarMDeTest, TheEventsAreSentWithTheirTextsAndTheJustificationCountsLineBreaks) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    simulador();
    // Fills the register directly and without limits on the query, so the documents are already
    // there when the window opens. The messages this gives are not part of the test.
    fiscal::consulta_distribuicao_dfe({}, {}, {});
    test::mensagens();
    const QString k1 = chave_simulador(901), k2 = chave_simulador(902);
    auto j = janela();
    Driver d(j.get());
    // Goes through the registration dialog once: opens it from the window, picks an option, runs
    // `extra` if given and confirms. Both buttons are called btnregistrar, the outer one on the
    // window and the inner one on the dialog.
    const auto registra = [&](const char* opcao, const std::function<void(Driver&)>& extra = {}) {
        messages().answers = {true};
        comJanelas([&] { d.clica(QStringLiteral("btnregistrar")); }, {[&](Driver& r) {
                       r.controle<QRadioButton>(QString::fromLatin1(opcao))->setChecked(true);
                       if (extra) {
                           extra(r);
                       }
                       r.clica(QStringLiteral("btnregistrar"));
                   }});
        return mensagem();
    };
    escolhe(*j, k1);
    const std::string ciencia = registra("rbciencia_emissao");
    EXPECT_EQ(ciencia, "<2> Confirmação: Deseja Registrar a Operação de Manifestação para a Nota Fiscal Selecionada? || "
                       "Atenção: Ciência da Emissão\n\n Evento de manifestação do destinatário registrado com sucesso!");
    // The acknowledged invoice has left the pending list, so it is looked for under F6 before the
    // same event is sent again.
    d.tecla(Qt::Key_F6);
    escolhe(*j, k1);
    // A duplicate is not treated as an error: the authority already has the event, so the program
    // takes over the situation and shows the rejection as the reply it received.
    EXPECT_EQ(registra("rbciencia_emissao"),
              "<2> Confirmação: Deseja Registrar a Operação de Manifestação para a Nota Fiscal Selecionada? || Atenção: "
              "Evento já registrado, alterando situação para \"Ciência da Emissão\"!\r\nRetorno da Resposta..: Rejeição: "
              "Duplicidade de Evento");

    // "Operação Não Realizada": 14 characters refused, 15 with a line break accepted.
    d.tecla(Qt::Key_F5);
    escolhe(*j, k2);
    bool painel = false, ficou = false;
    QString digitado;
    messages().answers = {true, true};
    comJanelas([&] { d.clica(QStringLiteral("btnregistrar")); }, {[&](Driver& r) {
                   EXPECT_FALSE(r.visivel(QStringLiteral("pnljustificativa")));
                   r.controle<QRadioButton>(QStringLiteral("rboperacao_nao_realizada"))->setChecked(true);
                   painel = r.visivel(QStringLiteral("pnljustificativa"));
                   auto* m = r.controle<QPlainTextEdit>(QStringLiteral("mmjustificativa"));
                   m->setFocus();
                   // Ten characters, one line break and "ok1" make 14, one short of the minimum.
                   // Had the break been counted as two, this first attempt would have gone
                   // through.
                   QTest::keyClicks(m, QStringLiteral("nao chegou"));
                   QTest::keyClick(m, Qt::Key_Return);
                   QTest::keyClicks(m, QStringLiteral("ok1"));
                   r.clica(QStringLiteral("btnregistrar"));
                   // The refusal has to leave the dialog open with the focus on the text, so that
                   // the next key typed continues it.
                   ficou = r.janela()->isVisible() && r.focado() == QStringLiteral("mmjustificativa");
                   QTest::keyClicks(m, QStringLiteral("2"));
                   // With the "2" the text has 15 characters. It is expected in capitals although
                   // it was typed in small letters.
                   digitado = m->toPlainText();
                   r.clica(QStringLiteral("btnregistrar"));
               }});
    EXPECT_TRUE(painel);
    EXPECT_TRUE(ficou);
    EXPECT_EQ(digitado, QStringLiteral("NAO CHEGOU\nOK12"));
    EXPECT_EQ(mensagem(), "<3> Atenção: A justificativa de \"Não Operação\" deve conter 15 ou mais caracteres. Verifique... || "
                          "Confirmação: Deseja Registrar a Operação de Manifestação para a Nota Fiscal Selecionada? || "
                          "Atenção: Operação não Realizada\n\n Evento de manifestação do destinatário registrado com sucesso!");
    // DISTINCT returns a single line only if all the rows stored for this key carry the new
    // situation.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT SITUACAO FROM MOV_REGISTRO_NF_DESTINADA WHERE CHAVE_ACESSO = '%1'").arg(k2)),
              QStringList{QStringLiteral("Não Realizada")});
    // "Sair" sends nothing.
    d.tecla(Qt::Key_F5);
    comJanelas([&] { d.clica(QStringLiteral("btnregistrar")); }, {[](Driver& r) { r.clica(QStringLiteral("btnsair")); }});
    EXPECT_TRUE(test::mensagens().isEmpty());
}

TEST_F(GerenciarMDeTest, TheWindowOpensOnlyForAUserWhoMayConsultIt) {
    // Passes a function that makes the window and not a finished one, so that the window can be
    // created after the rights have been set.
    confereDireitosAoMostrar(kTelaMDe, [] { return criaTela(kTelaMDe); });
}

TEST_F(GerenciarMDeTest, TheQueryOptionsDialogChecksItsChoiceBeforeAsking) {
    auto j = janela();
    Driver d(j.get());
    const struct {
        const char* nome;
        std::function<void(Driver&)> preenche;
        const char* mensagem;
        // An empty name means that the focus is not checked: with no option chosen there is no
        // field to return to.
        const char* foco;
    } casos[] = {
        {"nada", [](Driver&) {}, "Atenção: Selecione o filtro desejado", ""},
        {"nsu vazio", [](Driver& o) { o.tecla(Qt::Key_F5); }, "Atenção: Informe o NSU.", "edtnsu"},
        {"data vazia", [](Driver& o) { o.tecla(Qt::Key_F6); }, "Atenção: Informe a data.", "edtdata"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString foco;
        comJanelas([&] { d.clica(QStringLiteral("btnconsultar_opcoes")); }, {[&](Driver& o) {
                       c.preenche(o);
                       o.clica(QStringLiteral("btnconfirmar"));
                       // Read while the dialog is open, right after the refused confirmation.
                       foco = o.focado();
                   }});
        EXPECT_EQ(mensagem(), c.mensagem);
        if (*c.foco) {
            EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        }
    }
    // A typed NSU goes upper case; "Não" to the question leaves the dialog open.
    nsu_consulta_dfe = QStringLiteral("x");
    messages().answers = {false};
    comJanelas([&] { d.clica(QStringLiteral("btnconsultar_opcoes")); }, {[&](Driver& o) {
                   o.tecla(Qt::Key_F5);
                   // Typed key by key, as a user would, so that the conversion to capitals takes
                   // part: "12a" must read "12A".
                   QTest::keyClicks(o.controle<QLineEdit>(QStringLiteral("edtnsu")), QStringLiteral("12a"));
                   EXPECT_EQ(o.texto(QStringLiteral("edtnsu")), QStringLiteral("12A"));
                   o.clica(QStringLiteral("btnconfirmar"));
                   EXPECT_TRUE(o.janela()->isVisible());
               }});
    EXPECT_EQ(mensagem(), "Confirmação: Este processo levará alguns minutos para ser concluído. Deseja continuar?");
    EXPECT_EQ(nsu_consulta_dfe, QStringLiteral("x"));
}

}  // namespace
}  // namespace zx::test
