// The export of the stored purchase XML to the accountant, through its window: the filters and
// their checks, the folder named from them with its month folders, the ZIP beside it (listed and
// unpacked by Python's zipfile) and the mail in a loopback SMTP sink.
#include "app/arvore_menu.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_exportacao_nfe_compra.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

namespace zx::test {
namespace exportacao_nfe_compra_teste {

// SetUp inserts this supplier with a literal 25, and the expected folder names end in
// "_fornecedor_25"; the three have to change together.
constexpr int kFornecedor25 = 25;

// A 44-digit key of year and month `aamm` and NF-e number `nf`.
QString chave(const char* aamm, int nf) {
    // The parts add up to 44 digits: 2 + 4 + 14 + 5 + 9 + 1 + 8 + 1. The number goes in twice,
    // padded with zeros: 150 becomes 000000150 and then 00000150. The closing 7 is fixed, not
    // computed from the other digits, so two keys of the same month differ by their number alone.
    return QStringLiteral("41") + QLatin1String(aamm) + QStringLiteral("11444777000161") +
           QStringLiteral("55001") + QStringLiteral("%1").arg(nf, 9, 10, QLatin1Char('0')) +
           QStringLiteral("1") + QStringLiteral("%1").arg(nf, 8, 10, QLatin1Char('0')) +
           QStringLiteral("7");
}

// Puts a space between groups of four: "41171011" becomes "4117 1011". A key of 44 digits gives 11
// groups and 10 spaces, 54 characters. The tests expect the XML files under this form of the key,
// and nota stores it in IDENTIFICACAO_ARQUIVO_XML.
QString emGrupos(const QString& c) {
    QString r;
    for (int i = 0; i < c.size(); i += 4) {
        r += (i ? QStringLiteral(" ") : QString()) + c.mid(i, 4);
    }
    return r;
}

// What Python's zipfile lists in the archive (folders end with "/"); empty when it cannot read it.
QStringList listaZip(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-l"), arquivo});
    // The exit code means something only once the process has ended, hence the order of the two
    // conditions.
    if (!aguardaFim(p) || p.exitCode() != 0) {
        return {};
    }
    // The name is all that stands before the date, time and size columns. The greedy group ends at
    // a non-space character, so a name with spaces inside, such as a grouped key, is taken whole
    // and the padding after it is dropped. The heading line has no date and does not match.
    static const QRegularExpression linha(
        QStringLiteral("^(.*\\S)\\s+\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\s+\\d+$"));
    QStringList nomes;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = linha.match(l.trimmed());
        if (m.hasMatch()) {
            nomes << m.captured(1);
        }
    }
    // Sorted so that the tests do not depend on the order of the entries in the archive. A folder
    // comes before its files, because its name is the beginning of theirs.
    nomes.sort();
    return nomes;
}

// Unpacks the archive with Python's zipfile; the bytes of `nome` inside it.
QByteArray extraiZip(const QString& arquivo, const QString& nome) {
    // The folder is deleted when the function returns, so the bytes are read into memory before
    // that. A file missing from the archive gives the same empty result as a failed unpacking.
    QTemporaryDir destino;
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"),
                                        QStringLiteral("-e"), arquivo, destino.path()});
    if (!aguardaFim(p) || p.exitCode() != 0) {
        return {};
    }
    QFile f(QDir(destino.path()).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test a site folder of its own, a second supplier and the company data that the export
// and its mail use. A test stores invoices with nota, opens the window, fills it through a Driver
// and scripts the answers before pressing the button; it then compares the messages, the folders
// and the archive with the texts and paths the helpers build.
class ExportacaoNfeCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Only the path is set; SetUp does not create the folder. The expected export paths all
        // start from it.
        site_ = site_dir_.path() + QStringLiteral("/site");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR) VALUES (25, '1', '1', '1', 'ATACADO "
            "VINTE E CINCO', '2')");
        // The mail test expects the name, the address and the phones word for word in the body,
        // and EMAIL_CONTABILIDADE as the recipient, so a change here has to be repeated there.
        db::Statement st(
            banco(),
            R"sql(UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = :SITE, NOME = 'MERCADO BOM PRECO LTDA',
            ENDERECO = 'RUA DAS FLORES', NUMERO = 120, BAIRRO = 'CENTRO', CEP = '87000-000', NOME_CIDADE = 'MARINGA',
            ESTADO = 'PR', FONE_01 = '(44)3000-1000', FAX = '(44)3000-1001',
            EMAIL_CONTABILIDADE = 'contador@teste.local' WHERE CADASTRO = 1)sql");
        st.param("SITE") = site_;
        st.execute();
        empresa("CFOP_COMPRA_INTERNA = '1.102.01'");
    }
    void TearDown() override {
        // The probe and the SMTP connection are not members of the fixture and would outlive it;
        // both are let go before the base class tears down.
        sonda_conexao_internet = nullptr;
        libera_conexao_smtp();
        NotaCompraTest::TearDown();
    }

    // A stored invoice `numero` with its key and, when `arquivo`, its XML in the purchase folder.
    QString nota(int numero, int fornecedor, const QDate& emissao, const QDate& recebimento,
                 const QString& c, bool arquivo = true) {
        // The one :NUMERO parameter fills both NUMERO and NUMERO_NOTA_FISCAL, so the purchase
        // number and the invoice number are equal in these tests. The key is stored twice, plain
        // in CHAVE_ACESSO and in groups of four in IDENTIFICACAO_ARQUIVO_XML.
        db::Statement st(
            banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL,
            SERIE_NOTA_FISCAL, STATUS, TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL,
            EMISSAO, RECEBIMENTO, IDENTIFICACAO_ARQUIVO_XML, CHAVE_ACESSO) VALUES (1, :NUMERO, :NUMERO, '1', 'Lançada',
            'Compra', :FORNECEDOR, '1.102.01', '55', :EMISSAO, :RECEBIMENTO, :IDENTIFICACAO, :CHAVE))sql");
        st.param("NUMERO") = numero;
        st.param("FORNECEDOR") = fornecedor;
        st.param("EMISSAO") = emissao;
        st.param("RECEBIMENTO") = recebimento;
        st.param("IDENTIFICACAO") = emGrupos(c);
        st.param("CHAVE") = c;
        st.execute();
        // The row is stored by now: this gives an invoice that the filters can find but that has
        // no XML, and an empty path is returned.
        if (!arquivo) {
            return {};
        }
        const QString caminho = monta_caminho_xml_compra(c, QString::number(fornecedor));
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void and
        // this one returns the path.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(caminho).path()));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The key is part of the content, so no two files are alike and a comparison of bytes also
        // shows that the right file was packed.
        const QByteArray conteudo =
            "<nfeProc versao=\"4.00\"><chave>" + c.toLatin1() + "</chave></nfeProc>";
        f.write(conteudo);
        return caminho;
    }

    // The window is made active and the pending events are handled, so that the focus checks see
    // the state a user would. The caller owns the window, and the Driver made from its raw pointer
    // must not be used after it is gone.
    std::unique_ptr<Tfrmmov_exportacao_nfe_compra> abreJanela() {
        auto j = std::make_unique<Tfrmmov_exportacao_nfe_compra>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        // Called for its effect, with the result dropped: the tests compare the whole list of
        // messages, so what came before the window opened must not be in it.
        mensagens();
        return j;
    }
    // "Número" ticked and filled, the answers scripted, "Gerar" pressed.
    static void geraNumero(Driver& d, const QString& inicial, const QString& final_,
                           std::deque<bool> respostas) {
        d.clica(QStringLiteral("cbnumero"));
        d.digita(QStringLiteral("edtnumero_inicial"), inicial);
        d.digita(QStringLiteral("edtnumero_final"), final_);
        // Set right before the button is pressed, in the order in which the messages of the run
        // will ask for them.
        messages().answers = std::move(respostas);
        d.clica(QStringLiteral("btngerar"));
    }
    QString pastaEmpresa() const { return site_ + QStringLiteral("/Empresa_001"); }
    // The suffix carries the filters: "_numero_150" gives Empresa_001/NFe_Compra_numero_150 under
    // the site folder. The archive has the same path with ".zip" added, so it lies beside the
    // folder and not in it.
    QString pasta(const QString& sufixo) const {
        return pastaEmpresa() + QStringLiteral("/NFe_Compra") + sufixo;
    }
    static QString sucesso(const QString& arquivo) {
        // The message breaks its line with a lone carriage return, and the tests compare it
        // exactly.
        return QStringLiteral(
                   "Atenção: Os arquivos XML das Notas Fiscais de Compra foram salvos com "
                   "sucesso\rem: ") +
               arquivo;
    }
    static QString perguntaGerar() {
        return QStringLiteral(
            "Confirmação: Deseja gerar exportar os arquivos XML das Notas de Compra?");
    }
    static QString perguntaEmail() {
        return QStringLiteral("Confirmação: Deseja enviar um e-mail dos arquivos XML compactados?");
    }

    // The account the user sends with, on the sink.
    void contaEmail(const net::teste::ServidorSmtp& srv) { net::teste::contaEmailNoServidor(banco(), srv); }

    QTemporaryDir site_dir_;
    QString site_;
};

TEST_F(ExportacaoNfeCompraTest,
       IssueDatesAndSupplierNameTheFolderAndItsArchiveHoldsTheirFilesOnly) {
    // Four invoices, of which only the first passes every condition. The second is issued on the
    // last day of the period but has no file, the third fits the dates but not the supplier, and
    // the fourth fits the supplier but is issued one day too late.
    const QString k1 = chave("1710", 1), k2 = chave("1710", 2), k3 = chave("1710", 3),
                  k4 = chave("1711", 4);
    nota(1, kFornecedor25, QDate(2017, 10, 1), QDate(2017, 10, 2), k1);
    nota(2, kFornecedor25, QDate(2017, 10, 31), QDate(2017, 11, 2), k2,
         false);                                                         // no stored file: skipped
    nota(3, kFornecedor, QDate(2017, 10, 15), QDate(2017, 10, 16), k3);  // another supplier
    nota(4, kFornecedor25, QDate(2017, 11, 1), QDate(2017, 11, 1), k4);  // after the period
    auto j = abreJanela();
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbemissao"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtemissao_inicial")));
    d.clica(QStringLiteral("cbemissao"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao_inicial"));
    d.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("01/10/2017"));
    d.digita(QStringLiteral("edtemissao_final"), QStringLiteral("31/10/2017"));
    d.clica(QStringLiteral("cbfornecedor"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("25"));
    // Return makes the window look the code up; the name expected next is the one SetUp inserted
    // for supplier 25.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")),
              QStringLiteral("ATACADO VINTE E CINCO"));

    messages().answers = {true, false};
    d.clica(QStringLiteral("btngerar"));
    const QString exportada = pasta(QStringLiteral("_01_10_2017_a_31_10_2017_fornecedor_25"));
    const QString zip = exportada + QStringLiteral(".zip");
    EXPECT_EQ(mensagens(), (QStringList{perguntaGerar(), sucesso(zip), perguntaEmail()}));
    const QString nome = QStringLiteral("201710/") + emGrupos(k1) + QStringLiteral(".xml");
    EXPECT_TRUE(QFile::exists(exportada + QLatin1Char('/') + nome));
    // Counted in the folder too, so that a file copied by mistake shows up even if it was left out
    // of the archive.
    EXPECT_EQ(QDir(exportada + QStringLiteral("/201710")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(listaZip(zip), (QStringList{QStringLiteral("201710/"), nome}));
    QFile original(monta_caminho_xml_compra(k1, QStringLiteral("25")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The unpacked bytes are compared with the stored XML, since the right name in the list says
    // nothing about the content.
    EXPECT_EQ(extraiZip(zip, nome), original.readAll());
    // Every run ends with "Limpar".
    EXPECT_FALSE(j->findChild<QCheckBox*>(QStringLiteral("cbemissao"))->isChecked());
    EXPECT_TRUE(d.texto(QStringLiteral("edtfornecedor")).isEmpty());
    EXPECT_TRUE(d.texto(QStringLiteral("edtemissao_inicial")).isEmpty());
}

TEST_F(ExportacaoNfeCompraTest, PurchaseNumbersAreCheckedAndNameTheFolder) {
    // Invoice 151 belongs to another supplier. With no supplier filter given, the range from 149
    // to 151 must still bring all three.
    nota(149, kFornecedor25, QDate(2017, 10, 3), QDate(2017, 10, 3), chave("1710", 149));
    nota(150, kFornecedor25, QDate(2017, 10, 4), QDate(2017, 10, 4), chave("1710", 150));
    nota(151, kFornecedor, QDate(2017, 10, 5), QDate(2017, 10, 5), chave("1710", 151));
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* sufixo;  // the folder made, or none
        std::vector<int> exportadas;
        const char* recusa;  // the message before any question, or after the first
        // Tells the two kinds of refusal apart: when true, the confirmation is expected before the
        // refusal; when false, the refusal is the only message.
        bool depoisDaPergunta;
    };
    // The number filter takes a single number or a range: "150" with no end makes "_numero_150",
    // while 149 and 151 make "_numero_149_a_151". An inverted range is refused before the
    // question, but two equal numbers are refused after it. Text around a number, such as "151 OR
    // 1=1", has to be refused as invalid and not cut down to its digits.
    static const Caso casos[] = {
        {"150", "", "_numero_150", {150}, nullptr, false},
        {"149", "151", "_numero_149_a_151", {149, 150, 151}, nullptr, false},
        {"150",
         "150",
         nullptr,
         {},
         "O número final deve ser maior do que o número inicial! Verifique...",
         true},
        {"151",
         "150",
         nullptr,
         {},
         "O número inicial não pode ser maior que o número final. Verifique...",
         false},
        {"", "150", nullptr, {}, "Número inicial não informado. Verifique...", false},
        {"150' OR '1'='1", "", nullptr, {}, "Número inicial inválido. Verifique...", false},
        {"150", "151 OR 1=1", nullptr, {}, "Número final inválido. Verifique...", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " a " + c.final_);
        // The folders of the case before are removed; otherwise a refused case would find the
        // company folder already there and fail its check below.
        QDir(pastaEmpresa()).removeRecursively();
        auto j = abreJanela();
        Driver d(j.get());
        geraNumero(d, QString::fromUtf8(c.inicial), QString::fromUtf8(c.final_), {true, false});
        const QStringList m = mensagens();
        if (c.recusa) {
            const QString recusa = QStringLiteral("Atenção: ") + QString::fromUtf8(c.recusa);
            EXPECT_EQ(m, c.depoisDaPergunta ? QStringList({perguntaGerar(), recusa})
                                            : QStringList{recusa});
            EXPECT_FALSE(QDir(pastaEmpresa()).exists());
            continue;
        }
        const QString exportada = pasta(QString::fromUtf8(c.sufixo));
        EXPECT_EQ(m, (QStringList{perguntaGerar(), sucesso(exportada + QStringLiteral(".zip")),
                                  perguntaEmail()}));
        // Starts with the month folder and adds the files by rising number. The keys differ only
        // in the number, so this is also the sorted order that listaZip returns.
        QStringList esperado{QStringLiteral("201710/")};
        for (int n : c.exportadas) {
            esperado << QStringLiteral("201710/") + emGrupos(chave("1710", n)) +
                            QStringLiteral(".xml");
        }
        EXPECT_EQ(listaZip(exportada + QStringLiteral(".zip")), esperado);
    }
}

TEST_F(ExportacaoNfeCompraTest, TwoMonthsGiveTwoMonthFoldersAndAClearedBoxStillRestricts) {
    // The receipt period below covers all three invoices, and only the supplier rules out the
    // third. Its absence from the archive, like the "_fornecedor_25" in the folder name, shows
    // that the hidden field still counts.
    const QString k1 = chave("1710", 1), k2 = chave("1711", 2), k3 = chave("1711", 3);
    nota(1, kFornecedor25, QDate(2017, 10, 30), QDate(2017, 10, 30), k1);
    nota(2, kFornecedor25, QDate(2017, 11, 2), QDate(2017, 11, 3), k2);
    nota(3, kFornecedor, QDate(2017, 11, 2), QDate(2017, 11, 3), k3);
    auto j = abreJanela();
    Driver d(j.get());
    // Ticked, filled and then cleared: hidden, but still a filter.
    d.clica(QStringLiteral("cbfornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("25"));
    d.clica(QStringLiteral("cbfornecedor"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtfornecedor")));
    d.clica(QStringLiteral("cbrecebimento"));
    d.digita(QStringLiteral("edtrecebimento_inicial"), QStringLiteral("01/10/2017"));
    d.digita(QStringLiteral("edtrecebimento_final"), QStringLiteral("30/11/2017"));
    messages().answers = {true, false};
    d.clica(QStringLiteral("btngerar"));
    const QString zip =
        pasta(QStringLiteral("_recebimento_01_10_2017_a_30_11_2017_fornecedor_25")) +
        QStringLiteral(".zip");
    EXPECT_EQ(mensagens(), (QStringList{perguntaGerar(), sucesso(zip), perguntaEmail()}));
    EXPECT_EQ(listaZip(zip),
              (QStringList{
                  QStringLiteral("201710/"), QStringLiteral("201710/") + emGrupos(k1) + ".xml",
                  QStringLiteral("201711/"), QStringLiteral("201711/") + emGrupos(k2) + ".xml"}));
}

TEST_F(ExportacaoNfeCompraTest, FiltersAreCheckedInOrderWithTheFocusOnTheFieldAtFault) {
    struct Caso {
        std::function<void(Driver&)> preenche;
        const char* mensagem;
        const char* foco;
    };
    // Builds the filling step for a pair of date fields: it ticks the box and types into the
    // fields named campo plus "_inicial" and "_final". The inner lambda captures by value because
    // it runs after this one has returned; the pointers it copies are to string literals, which
    // live as long as the program.
    const auto datas = [](const char* caixa, const char* campo, const char* ini, const char* fim) {
        return [=](Driver& d) {
            d.clica(QLatin1String(caixa));
            d.digita(QLatin1String(campo) + QStringLiteral("_inicial"), QString::fromUtf8(ini));
            d.digita(QLatin1String(campo) + QStringLiteral("_final"), QString::fromUtf8(fim));
        };
    };
    // Each case has one fault, and expects its message and the focus on the field that caused it.
    // 31/02/2017 has the shape of a date but is no day of the calendar, "1/1o/2017" has a letter
    // among its digits, and the inverted periods are one day apart. With no filter at all, the
    // focus goes to the first box.
    const Caso casos[] = {
        {[](Driver&) {}, "Você deve informar pelo menos uma opção de filtro. Verifique...",
         "cbemissao"},
        {datas("cbemissao", "edtemissao", "", ""), "Data inicial não informada. Verifique...",
         "edtemissao_inicial"},
        {datas("cbemissao", "edtemissao", "31/02/2017", ""), "Data inicial inválida. Verifique...",
         "edtemissao_inicial"},
        {datas("cbemissao", "edtemissao", "01/10/2017", "1/1o/2017"),
         "Data final inválida. Verifique...", "edtemissao_final"},
        {datas("cbemissao", "edtemissao", "02/10/2017", "01/10/2017"),
         "A data inicial não pode ser maior que a data final. Verifique...", "edtemissao_inicial"},
        {datas("cbrecebimento", "edtrecebimento", "", ""),
         "Data de recebimento inicial não informada. Verifique...", "edtrecebimento_inicial"},
        {datas("cbrecebimento", "edtrecebimento", "'; DELETE", ""),
         "Data de recebimento inicial inválida. Verifique...", "edtrecebimento_inicial"},
        {datas("cbrecebimento", "edtrecebimento", "01/10/2017", "x"),
         "Data de recebimento final inválida. Verifique...", "edtrecebimento_final"},
        {datas("cbrecebimento", "edtrecebimento", "02/10/2017", "01/10/2017"),
         "A data de recebimento inicial não pode ser maior que a data final. Verifique...",
         "edtrecebimento_inicial"},
        {[](Driver& d) { d.clica(QStringLiteral("cbfornecedor")); },
         "Fornecedor não informado. Verifique...", "edtfornecedor"},
        // A cleared box whose field holds a wrong value is shown again at it.
        {[](Driver& d) {
             d.clica(QStringLiteral("cbemissao"));
             d.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("99/99/2017"));
             d.clica(QStringLiteral("cbemissao"));
             // A valid number filter is given as well, so the refusal can come only from the
             // hidden date and not from a lack of filters.
             d.clica(QStringLiteral("cbnumero"));
             d.digita(QStringLiteral("edtnumero_inicial"), QStringLiteral("1"));
         },
         "Data inicial inválida. Verifique...", "edtemissao_inicial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new window for each case, so that no box or field filled by the one before takes part.
        auto j = abreJanela();
        Driver d(j.get());
        c.preenche(d);
        // The answers would let the export go on if a check failed to stop it; the extra messages
        // would then show in the comparison.
        messages().answers = {true, true};
        d.clica(QStringLiteral("btngerar"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
    }
    // Letters and quotes never reach the supplier's code.
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("2' OR 1=1 5"));
    // The field keeps the digits and drops the rest: from "2' OR 1=1 5" remain 2, 1, 1 and 5.
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("2115"));
    // Nothing in this test removes folders, so this one look at the end covers all the refused
    // cases above.
    EXPECT_FALSE(QDir(pastaEmpresa()).exists());
}

TEST_F(ExportacaoNfeCompraTest, MailsTheArchiveToTheAccountantWithTheCompanysSignature) {
    net::teste::ServidorSmtp srv;
    // The account is stored after the server exists, because it has to point at that server.
    contaEmail(srv);
    const QString k1 = chave("1710", 7);
    nota(7, kFornecedor25, QDate(2017, 10, 9), QDate(2017, 10, 9), k1);
    auto j = abreJanela();
    Driver d(j.get());
    // The success message takes its OK.
    geraNumero(d, QStringLiteral("7"), {}, {true, true, true});
    const QString zip = pasta(QStringLiteral("_numero_7")) + QStringLiteral(".zip");
    const QStringList m = mensagens();
    // Three messages are needed for the comparison below. A fourth is expected after the mail
    // question, but its text is not compared; on failure the whole list is printed.
    ASSERT_GE(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.size(), 4) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.mid(0, 3), (QStringList{perguntaGerar(), sucesso(zip), perguntaEmail()}));

    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    // Fatal, because the lines below read msgs[0], which does not exist in an empty list.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0]["para"].toArray(), QJsonArray{QStringLiteral("contador@teste.local")});
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(msg["assunto"].toString(),
              QStringLiteral("Arquivos XML das Notas Fiscais de Compra"));
    const QJsonArray partes = msg["partes"].toArray();
    ASSERT_EQ(partes.size(), 2) << QJsonDocument(msg).toJson().toStdString();
    QString corpo = partes[0].toObject()["texto"].toString();
    // Mail lines end in a carriage return and a line feed; without the first, the body can be
    // compared with plain line feeds.
    corpo.remove(QLatin1Char('\r'));
    // Read from the user's row, so that the expected signature follows whatever name the test
    // database holds.
    const QString usuario =
        linhas(QStringLiteral("SELECT NOME FROM CAD_USUARIO_SISTEMA WHERE CADASTRO = 1")).value(0);
    // Only the beginning is compared, up to the line with the user's name; what follows in the
    // body is left open.
    EXPECT_TRUE(corpo.startsWith(
        QStringLiteral(
            "Segue Anexo os Arquivos XML de Entrada.\n\nSAUDAÇÕES\n\n"
            "MERCADO BOM PRECO LTDA\nRUA DAS FLORES, 120\nCENTRO\n"
            "87000-000 - MARINGA - PR\nFone..: (44)3000-1000  Fax..: (44)3000-1001\n\n") +
        usuario + QStringLiteral("\n")))
        << corpo.toStdString();
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QFileInfo(zip).fileName());
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sink reports the attachment by its MD5, so the archive on disk is hashed the same way;
    // equal sums show that the file arrived whole.
    EXPECT_EQ(partes[1].toObject()["md5"].toString(),
              QString::fromLatin1(
                  QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()));
}

TEST_F(ExportacaoNfeCompraTest, NothingFoundMakesNoFolderSaysNothingAndMailsNothing) {
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    // Issued in October while the period below is September, so the filters are valid but match
    // nothing.
    nota(1, kFornecedor25, QDate(2017, 10, 9), QDate(2017, 10, 9), chave("1710", 1));
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("cbemissao"));
    d.digita(QStringLiteral("edtemissao_inicial"), QStringLiteral("01/09/2017"));
    d.digita(QStringLiteral("edtemissao_final"), QStringLiteral("30/09/2017"));
    // Yes to both questions: the mail is asked for even with nothing exported, and accepting it
    // must still send none.
    messages().answers = {true, true};
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(), (QStringList{perguntaGerar(), perguntaEmail()}));
    EXPECT_FALSE(QDir(pastaEmpresa()).exists());
    EXPECT_TRUE(srv.Eventos(QStringLiteral("mensagem")).empty());
}

TEST_F(ExportacaoNfeCompraTest, AnArchiveThatCannotBeWrittenIsReportedAndNotMailed) {
    net::teste::ServidorSmtp srv;
    contaEmail(srv);
    nota(1, kFornecedor25, QDate(2017, 10, 9), QDate(2017, 10, 9), chave("1710", 1));
    const QString zip = pasta(QStringLiteral("_numero_1")) + QStringLiteral(".zip");
    // A folder where the archive should go: no file can be written there.
    ASSERT_TRUE(QDir().mkpath(zip));
    auto j = abreJanela();
    Driver d(j.get());
    geraNumero(d, QStringLiteral("1"), {}, {true, true, true});
    // The run ends at the warning: neither the success message nor the mail question may follow an
    // archive that was not written.
    EXPECT_EQ(mensagens(), (QStringList{perguntaGerar(),
                                        QStringLiteral("Atenção: O Sistema não Conseguiu Gerar o "
                                                       "Arquivo Compactado ") +
                                            zip + QStringLiteral(". Verifique...")}));
    EXPECT_TRUE(srv.Eventos(QStringLiteral("mensagem")).empty());
    // The filters stay for another try.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_inicial")), QStringLiteral("1"));
}

TEST_F(ExportacaoNfeCompraTest, TheSupplierLookupFillsCodeAndNameAndAnUnknownCodeEmptiesBoth) {
    // Stands in for the people lookup: it hands back supplier 25, counts its openings and keeps
    // the text it was given.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), kFornecedor25);
    auto j = abreJanela();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfornecedor"));
    d.foca(QStringLiteral("edtfornecedor"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("25"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")),
              QStringLiteral("ATACADO VINTE E CINCO"));
    // The button opens the same lookup as F4. The name is filled by now, and it is what the lookup
    // must receive as its text.
    d.clica(QStringLiteral("sbfornecedor"));
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("ATACADO VINTE E CINCO"));
    // No supplier 999 is inserted here. The name of the supplier chosen before must go together
    // with the code, or the window would show a name without its code.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("999"));
    d.tecla(Qt::Key_Return);
    EXPECT_TRUE(d.texto(QStringLiteral("edtfornecedor")).isEmpty());
    EXPECT_TRUE(d.texto(QStringLiteral("edtnome_fornecedor")).isEmpty());
}

TEST_F(ExportacaoNfeCompraTest, AFolderThatCannotBeCreatedIsReportedWithTheSupportContact) {
    // Stored before the company row is changed, while the site folder is still a usable one.
    nota(1, kFornecedor25, QDate(2017, 10, 9), QDate(2017, 10, 9), chave("1710", 1));
    // A file where the site folder's parent should be.
    QFile bloqueio(site_dir_.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString site = bloqueio.fileName() + QStringLiteral("/site");
    db::Statement st(banco(),
                     "UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = :SITE WHERE CADASTRO = 1");
    st.param("SITE") = site;
    st.execute();
    auto j = abreJanela();
    Driver d(j.get());
    geraNumero(d, QStringLiteral("1"), {}, {true, true, true});
    // The contact is read from the data module, so the expected text follows the data loaded
    // there. The folder named in the message is the site folder itself, the first one that cannot
    // be made.
    const QString fone = dm->qrysoftware_house.fieldByName("FONE").asString();
    const QString email = dm->qrysoftware_house.fieldByName("EMAIL").asString();
    EXPECT_EQ(
        mensagens(),
        (QStringList{perguntaGerar(),
                     QStringLiteral("Atenção: O Sistema não Conseguiu Criar a Pasta ") + site +
                         QStringLiteral("\r\rEntre em Contato com o Suporte Técnico: ") + fone +
                         QStringLiteral("\rEndereço de E-mail: ") + email}));
}

TEST_F(ExportacaoNfeCompraTest, ASecondRunWithTheSameFiltersReusesTheFolderAndPacksItAgain) {
    const QString k1 = chave("1710", 1), k2 = chave("1710", 2);
    nota(1, kFornecedor25, QDate(2017, 10, 9), QDate(2017, 10, 9), k1);
    // Each call opens its own window and destroys it on return, so the second run takes nothing
    // from the first but what is on disk and in the database.
    const auto exporta = [this] {
        auto j = abreJanela();
        Driver d(j.get());
        d.clica(QStringLiteral("cbfornecedor"));
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("25"));
        // One answer for each message in order: yes to the export, the OK of the success message,
        // no to the mail.
        messages().answers = {true, true, false};
        d.clica(QStringLiteral("btngerar"));
        return mensagens();
    };
    const QString zip = pasta(QStringLiteral("_fornecedor_25")) + QStringLiteral(".zip");
    EXPECT_EQ(exporta(), (QStringList{perguntaGerar(), sucesso(zip), perguntaEmail()}));
    nota(2, kFornecedor25, QDate(2017, 10, 10), QDate(2017, 10, 10), k2);
    EXPECT_EQ(exporta(), (QStringList{perguntaGerar(), sucesso(zip), perguntaEmail()}));
    // The second archive must hold the old invoice once and the new one beside it, under the same
    // path as the first.
    EXPECT_EQ(listaZip(zip), (QStringList{QStringLiteral("201710/"),
                                          QStringLiteral("201710/") + emGrupos(k1) + ".xml",
                                          QStringLiteral("201710/") + emGrupos(k2) + ".xml"}));
}

TEST_F(ExportacaoNfeCompraTest, TheMenuEntryOpensTheRegisteredWindow) {
    registra_tela_exportacao_nfe_compra();
    QString janela;
    // The entry is found by its caption. If none matches, janela stays empty and the assertion
    // after the loop ends the test before a window is created.
    for (const EntradaMenu& e : arvore_menu()) {
        if (QString::fromUtf8(e.legenda) ==
            QStringLiteral("2.3.4 - Exportação das Notas Fiscais de Compra")) {
            janela = janela_entrada(e);
        }
    }
    // Lower-cased here and in the call below, since the screen is looked up under its lower-case
    // name.
    ASSERT_EQ(janela.toLower(), QStringLiteral("frmmov_exportacao_nfe_compra"));
    auto tela = criaTela(janela.toLower());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->objectName(), QStringLiteral("frmmov_exportacao_nfe_compra"));
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Exportação das Notas Fiscais Eletrônicas"));
    // The registration is not tied to the fixture, so it is taken back here and later tests start
    // without it.
    unregisterScreen(QStringLiteral("frmmov_exportacao_nfe_compra"));
}

}  // namespace exportacao_nfe_compra_teste
}  // namespace zx::test
