// A workshop order mailed to its customer: the closing layout the report library writes into
// the server's temporary folder goes out attached, through the system's own mail to the SMTP
// sink on loopback, read back by Python's email package and pdftotext.

#include "service_orders/email_ordem_servico.h"

#include "app/sessao.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/report/report_fixtures.h"
#include "service_orders/biblioteca_ordem_servico_teste.h"
#include "support/scripted_messages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <chrono>

namespace zx {
namespace {

using ordem_servico::ResultadoEmailOrdemServico;

// The texts are compared whole, with the dialog title in front of the colon, so a change of
// wording or of title in the window's code has to be made here too.
const QString kPerguntaEmailOs =
    QStringLiteral("Confirmação: Desejas Enviar a Ordem de Serviço por Email ?");
const QString kEnviadoEmailOs = QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.");

// The attachment of a saved message, taken out by Python's email package.
const char* const kExtraiAnexoOs = R"py(
import email, sys
from email import policy
msg = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=policy.default)
for parte in msg.iter_attachments():
    if parte.get_filename() == sys.argv[2]:
        open(sys.argv[3], "wb").write(parte.get_payload(decode=True))
        print("ok")
)py";

// An unreadable file gives an empty string instead of a failure. The caller therefore asserts that
// the file exists before it compares the sums.
QString md5ArquivoEmailOs(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex())
               : QString();
}

// The SMTP server is a member and GoogleTest builds a new fixture for each test, so every test
// starts with no messages received.
class EmailOrdemServicoTest : public test::BibliotecaOrdemServicoTest {
protected:
    void SetUp() override {
        test::BibliotecaOrdemServicoTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone.
        // Without this check the lines below would run on a database that may not be there.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The account is pointed at the server before the session data are loaded, since the
        // session has to see the account.
        net::teste::contaEmailNoServidor(banco(), srv_);
        carrega_dados_sessao();
    }
    void TearDown() override {
        // The probe and the SMTP connection outlive a test, so both are dropped here. GoogleTest
        // destroys the fixture after TearDown, which means srv_ still exists while the connection
        // is released.
        sonda_conexao_internet = nullptr;
        libera_conexao_smtp();
        test::BibliotecaOrdemServicoTest::TearDown();
    }
    // "E-mail" on order `numero` with the questions answered by `respostas`; the windows it opened
    // must be none.
    ResultadoEmailOrdemServico envia(int numero, std::deque<bool> respostas = {true}) {
        // Replaces what an earlier call may have left in the queue, so each send starts from its
        // own answers.
        test::messages().answers = std::move(respostas);
        ResultadoEmailOrdemServico r{};
        // comJanelas returns the names of the windows opened, so the result of the send has to
        // leave the lambda through r.
        const QStringList abertas = test::comJanelas([&] {
            r = ordem_servico::envia_email_ordem_servico(nullptr, numero,
                                                         std::chrono::milliseconds(0));
        });
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(abertas, QStringList());
        return r;
    }
    // Gives the messages received since the test began, not since the last send. Callers compare a
    // running count or look at the last one.
    std::vector<QJsonObject> enviadas() const { return srv_.Eventos(QStringLiteral("mensagem")); }
    // Pairs are replaced before lone carriage returns. In the other order "a\r\nb" would become
    // "a\n\nb", and every line break of the body would count twice.
    QString corpo(const QJsonObject& msg) const {
        QString c = msg["partes"].toArray()[0].toObject()["texto"].toString();
        return c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    net::teste::ServidorSmtp srv_;
};

// Subject, recipient and attachment are the same in every layout; the body takes "<br />" and
// goes as HTML only with the company's layout "2", and carries the company's and the user's
// signature unless the company signs its mail its own way.
TEST_F(EmailOrdemServicoTest, MailCarriesTheClosingLayoutWithTheBodyOfTheCompanysLayout) {
    const int numero = ordemCompleta();
    // Each %1 becomes the line mark of the case, "<br />" or nothing; one arg() call fills them
    // all. The phone line ends in two marks because a blank line follows it.
    const QString assinatura = QStringLiteral(
        "AV DAS OFICINAS, 900%1\nJARDIM INDUSTRIAL%1\n86000-000 - LONDRINA - PR%1\nFone..: "
        "(43)3025-1000  %1%1\n\n"
        "PEDRO ATENDIMENTO%1\nOFICINA%1\n");
    // html follows the first column alone. The signature is missing in just one combination,
    // layout "1" with personalizada "2"; under layout "2" the same setting still leaves the body
    // signed.
    struct Caso {
        const char* layout;
        const char* personalizada;
        bool html;
        bool assinada;
    };
    const Caso casos[] = {{"2", "1", true, true},
                          {"2", "2", true, true},
                          {"1", "1", false, true},
                          {"1", "2", false, false}};
    // Raised by one in each pass before the comparison, so a case that sends nothing, or sends
    // twice, fails at once.
    std::size_t quantas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + "/" + c.personalizada);
        empresa(QStringLiteral(
                    "USA_LAYOUT_ESPECIFICO_EMAIL_NF = '%1', USA_ASS_EMAIL_PERSONALIZADA = '%2'")
                    .arg(QLatin1String(c.layout), QLatin1String(c.personalizada)));
        // Removes the PDF of the previous case, so that the existence check further down proves
        // this send wrote its own.
        QFile::remove(pdfTemporario(numero));
        EXPECT_EQ(envia(numero), ResultadoEmailOrdemServico::Enviado);
        EXPECT_EQ(test::mensagens(), (QStringList{kPerguntaEmailOs, kEnviadoEmailOs}));
        const auto msgs = enviadas();
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_EQ(msgs.size(), ++quantas);
        EXPECT_EQ(msgs.back()["para"].toArray(), QJsonArray{QStringLiteral("ana@cliente.local")});
        const QString eml = msgs.back()["arquivo"].toString();
        const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(eml);
        // The number is written in a different form in each place: 000042 in the subject, 42 in
        // the body and in the file name, and 0000000042 inside the PDF.
        EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Ordem de Serviço Nº 000042"));
        const QJsonArray partes = msg["partes"].toArray();
        // Fatal because both parts are indexed below: the body first, the attachment second. The
        // whole message is printed if the count is wrong.
        ASSERT_EQ(partes.size(), 2) << QJsonDocument(msg).toJson().toStdString();
        EXPECT_EQ(partes[0].toObject()["tipo"].toString(),
                  c.html ? QStringLiteral("text/html") : QStringLiteral("text/plain"));
        const QString marca = c.html ? QStringLiteral("<br />") : QString();
        // The text ends its lines with plain newlines, as corpo() returns them. In the HTML layout
        // the mark comes before the newline and does not take its place.
        const QString esperado = QStringLiteral(
                                     "Prezado Cliente.: ANA CLIENTE%1%1\n\nVocê está Recebendo a "
                                     "Ordem de Serviço Nº 42 da "
                                     "AUTO MECANICA MODELO LTDA%1%1\n\n")
                                     .arg(marca) +
                                 (c.assinada ? assinatura.arg(marca) : QString());
        EXPECT_EQ(corpo(msg), esperado);

        // The attachment is the file the library left in the temporary folder: the closing layout.
        const QJsonObject anexo = partes[1].toObject();
        EXPECT_EQ(anexo["arquivo"].toString(), QStringLiteral("Ordem_Servico_42.pdf"));
        ASSERT_TRUE(QFile::exists(pdfTemporario(numero)));
        // Equal sums show that the bytes attached are those of the file on disk, with nothing lost
        // in the transfer encoding.
        EXPECT_EQ(anexo["md5"].toString(), md5ArquivoEmailOs(pdfTemporario(numero)));
        // Created in each pass and deleted at its end, so the text read below can't come from the
        // attachment of an earlier case.
        QTemporaryDir fora;
        const QString lido = fora.filePath(QStringLiteral("anexo.pdf"));
        EXPECT_EQ(report::testing::runTool(QStringLiteral("python3"),
                                           {QStringLiteral("-c"), QLatin1String(kExtraiAnexoOs),
                                            eml, QStringLiteral("Ordem_Servico_42.pdf"), lido})
                      .trimmed(),
                  QStringLiteral("ok"));
        // Reads the copy taken out of the message, not the file in the temporary folder. In the
        // item line expected, 2,000 at 45,50 with no discount gives 91,00.
        const QString t = test::semColunas(report::testing::pdfText(lido));
        for (const char* e :
             {"FECHAMENTO DA ORDEM DE SERVIÇO", "Nº 0000000042", "ANA CLIENTE", "Placa: ABC-1234",
              "PASTILHA DE FREIO UN 2,000 45,50 0,00 91,00", "Total Geral: 230,00"}) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        }
    }
}

// Nothing goes out, and no file is written, when there is no order, no address, or the user
// says no.
TEST_F(EmailOrdemServicoTest, RefusalsSendNothing) {
    // The result is dropped, but the last case relies on this being order 42. It must stay the
    // first order created.
    ordemCompleta();
    const int sem_email = criaOrdem({.cliente = criaCliente(QStringLiteral("RUI SEM CORREIO"))});
    // Three spaces are stored as the address: a value that is neither null nor empty, yet has to
    // be refused like a missing one.
    const int em_branco = criaOrdem(
        {.cliente = criaCliente(QStringLiteral("LIA EM BRANCO"), 0, QStringLiteral("   "))});
    // The answers and messages of a case also show the order of the checks. A missing order is
    // refused before the question, so its queue is empty; a missing address is noticed after the
    // "Sim".
    struct Caso {
        const char* nome;
        int numero;
        std::deque<bool> respostas;
        QStringList mensagens;
        ResultadoEmailOrdemServico resultado;
    };
    const QString sem_endereco =
        QStringLiteral("Atenção: E-mail do Cliente não Informado. Verifique...");
    const Caso casos[] = {
        {"grade vazia",
         0,
         {},
         {QStringLiteral("Atenção: Não Existem Ordens de Serviço a serem Enviadas. Verifique...")},
         ResultadoEmailOrdemServico::Recusado},
        {"ordem inexistente",
         999,
         {},
         {QStringLiteral(
             "Atenção: Nº da Ordem de Serviço não Informado ou Inexistente. Verifique...")},
         ResultadoEmailOrdemServico::Recusado},
        {"cliente sem e-mail",
         sem_email,
         {true},
         {kPerguntaEmailOs, sem_endereco},
         ResultadoEmailOrdemServico::Recusado},
        {"e-mail em branco",
         em_branco,
         {true},
         {kPerguntaEmailOs, sem_endereco},
         ResultadoEmailOrdemServico::Recusado},
        {"Não à pergunta", 42, {false}, {kPerguntaEmailOs}, ResultadoEmailOrdemServico::Desistiu},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case is const and envia() takes its answers by value, so the table is left as it was
        // while the copy is consumed.
        EXPECT_EQ(envia(c.numero, c.respostas), c.resultado);
        EXPECT_EQ(test::mensagens(), c.mensagens);
        EXPECT_TRUE(enviadas().empty());
        // The folder is shared by all the cases. A file written by one refusal would show up here
        // in the same pass.
        EXPECT_TRUE(QDir(pastaTemporaria()).entryList(QDir::Files).isEmpty());
    }
}

// Without the temporary folder, or without the library to write the PDF, the mail is not sent:
// a file an earlier send left there does not go out in its place.
TEST_F(EmailOrdemServicoTest, WithoutTheFolderOrTheLibraryNothingIsSent) {
    const int numero = ordemCompleta();
    // A leftover under the very name the order would use. Code that just looked for the file would
    // find this one and attach it.
    QFile antigo(pdfTemporario(numero));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("%PDF-1.4 de um envio anterior");
    antigo.close();
    QTemporaryDir sem_biblioteca;
    // An empty folder takes the place of the program's directory, so the library is not found
    // there.
    diretorio_programa = sem_biblioteca.path();
    EXPECT_EQ(envia(numero), ResultadoEmailOrdemServico::Recusado);
    // Cleared as soon as the send is over. The value is global, and the second half must fail for
    // want of the temporary folder, not of the library.
    diretorio_programa.clear();
    EXPECT_EQ(test::mensagens(),
              (QStringList{
                  kPerguntaEmailOs,
                  QStringLiteral(
                      "Atenção: O Arquivo a ser Anexado ao E-mail não foi Localizado. O E-mail não "
                      "foi Enviado. Verifique...\r\rArquivo..:  ") +
                      pdfTemporario(numero)}));
    // The leftover must be gone from the disk and not merely left unsent, which means it was
    // removed before the new PDF was attempted.
    EXPECT_FALSE(QFile::exists(pdfTemporario(numero)));
    EXPECT_TRUE(enviadas().empty());

    ASSERT_TRUE(QDir(pastaTemporaria()).removeRecursively());
    EXPECT_EQ(envia(numero), ResultadoEmailOrdemServico::Recusado);
    const QStringList m = test::mensagens();
    // Fatal, since m[1] is read below.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[1].startsWith(QStringLiteral(
        "Atenção: O Sistema não Conseguiu Localizar o Diretório Temporário no Servidor")))
        << m[1].toStdString();
    // The path is compared in cleaned form and without regard to case, so a different spelling of
    // the same folder in the message is accepted.
    EXPECT_TRUE(m[1].endsWith(QDir::cleanPath(pastaTemporaria()), Qt::CaseInsensitive))
        << m[1].toStdString();
    EXPECT_TRUE(enviadas().empty());
}

}  // namespace
}  // namespace zx
