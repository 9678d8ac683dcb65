/*
 * Sends a mail by one of three ways chosen in the user's record: a draft handed to the desktop's
 * mail program, a message stored in the database and sent over SMTP, or a message file opened on
 * the desktop. For SMTP, envia_email picks the account, grava_fila stores header, recipients and
 * attachments, envia_email_gravado adds the body, and envia_email_fila sends one message per
 * recipient and marks those that went. The steps share the chosen account, the SMTP client and the
 * progress dataset. configura_conta_smtp must therefore run before a send and libera_conexao_smtp
 * after the last one.
 */
#include "common/envio_email.h"
#include "common/segredos.h"
#include "common/texto_rtf.h"

#include "common/arquivos_processos.h"
#include "common/hash_registro.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "common/relogio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "platform/net/mime_message.h"
#include "platform/net/smtp_client.h"
#include "platform/ui/abort.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <map>

#include <memory>

namespace zx {

namespace {

const QString kNaoHaConta =
    QStringLiteral("Nenhuma conta de email foi configurada para este usuário. Verifique...");
const QString kSemInternet = QStringLiteral(
    "Não foi possível estabelecer conexão com a Internet. Por favor, tente novamente.");
const QString kErroEnvio = QStringLiteral("Erro ao Enviar o Email: ");

// What the user reads of a failed connection or send: the refusals that keep the password and
// the mail from going are ours, the rest the transfer's own text.
QString texto_erro_smtp(const net::NetError& e) {
    if (dynamic_cast<const net::SmtpTlsMissing*>(&e)) {
        return QStringLiteral("O servidor de email não ofereceu conexão criptografada (STARTTLS) "
                              "ou a recusou: a senha da conta e o email não foram enviados. "
                              "Verifique as configurações da conta de email...");
    }
    if (dynamic_cast<const net::SmtpLoginNotOffered*>(&e)) {
        return QStringLiteral("O servidor de email não ofereceu autenticação para a conta, que "
                              "usa autenticação: o email não foi enviado. Verifique as "
                              "configurações da conta de email...");
    }
    return QString::fromStdString(e.what());
}

// The interface thread's shared client (cliente_smtp), from configura_conta_smtp to
// libera_conexao_smtp.
std::unique_ptr<net::SmtpClient>& cliente_smtp() {
    // Returned by reference so that callers can replace or reset it. It is null while no account
    // is prepared, and the send code tests for that.
    static std::unique_ptr<net::SmtpClient> c;
    return c;
}

QByteArray& chave_atual() {
    static QByteArray chave("TRESKOLV");
    return chave;
}

// Copies by explicit length, so a zero byte inside a stored password does not end it early.
QByteArray bytes_de(const db::Value& v) {
    const std::string b = v.asBytes();
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// One row of a query as name -> value; empty when there is none.
struct Linha {
    // Keyed by the column name the statement reports, so a query with COUNT(SEQ) QTDE is read as
    // "QTDE".
    std::map<std::string, db::Value> valores;
    bool existe = false;
    // A column that is not in the row reads as empty text, so callers can compare flags without
    // first testing `existe`.
    QString texto(const char* nome) const {
        auto it = valores.find(nome);
        return it == valores.end() ? QString() : it->second.asString();
    }
    // Missing row, missing column and null all give 0, which the callers treat as "not
    // configured".
    int inteiro(const char* nome) const {
        auto it = valores.find(nome);
        return it == valores.end() || it->second.isNull() ? 0 : it->second.asInteger();
    }
    // Unlike texto and inteiro this throws when the column is absent, so test `existe` before
    // using it.
    const db::Value& valor(const char* nome) const { return valores.at(nome); }
};

// Runs a query with its parameters bound by name and copies the first row; further rows are
// ignored. The values are held in the result, so it can be used after the statement is closed.
Linha le_linha(db::Connection& banco, std::string_view sql,
               std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Statement st(banco, sql);
    for (const auto& [nome, v] : params) {
        st.param(nome) = v;
    }
    st.execute();
    Linha l;
    if (st.next()) {
        l.existe = true;
        for (int i = 0; i < st.fieldCount(); ++i) {
            l.valores[st.fieldName(i)] = st.field(i);
        }
    }
    st.close();
    return l;
}

Linha linha_usuario(db::Connection& banco) {
    return le_linha(banco, R"sql(SELECT UTILIZA_OUTLOOK_ENVIO_EMAIL, MATA_PROCESSO_OUTLOOK,
        UTILIZA_ZENTORIX_ENVIO_EMAIL, UTILIZA_WLM_ENVIO_EMAIL, CONTA_EMAIL
        FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
                    {{"EMPRESA", empresa_atual}, {"CADASTRO", usuario_logado}});
}

Linha linha_empresa(db::Connection& banco) {
    return le_linha(banco, R"sql(SELECT CONTA_EMAIL_PADRAO_ENVIO_NFE, USA_CONTA_EMAIL_PADRAO_WLM,
        USA_ASS_EMAIL_PERSONALIZADA, IMAGEM_ASS_EMAIL, TEXTO_ASS_EMAIL
        FROM CAD_EMPRESA WHERE CADASTRO = :CADASTRO)sql",
                    {{"CADASTRO", empresa_atual}});
}

}  // namespace

// The text part's ISO-8859-1 bytes; in HTML what Latin-1 lacks goes as character references.
std::string texto_latin1(const QString& texto, bool html) {
    std::string r;
    r.reserve(static_cast<size_t>(texto.size()));
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // The first 256 Unicode values are the Latin-1 bytes themselves. The euro sign (8364) is
        // past them: it becomes the reference &#8364; in HTML and "?" in plain text.
        if (u < 256) {
            r += static_cast<char>(u);
        } else if (html) {
            r += "&#" + std::to_string(u) + ";";
        } else {
            r += '?';
        }
    }
    return r;
}

// Loads the whole file into memory. When it cannot be opened, the result is false and `anexo` is
// left untouched.
bool le_anexo(const QString& caminho, net::MimeAttachment& anexo) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray dados = f.readAll();
    anexo.fileName = QFileInfo(caminho).fileName().toStdString();
    // The type is judged from the file's extension alone; the content is not examined.
    anexo.contentType =
        QMimeDatabase().mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name().toStdString();
    anexo.data.assign(dados.constData(), static_cast<size_t>(dados.size()));
    return true;
}

// Checks one attachment before a mail is prepared and tells the user when it is blank, not a
// regular file or not readable. The caller must stop on false, as the message already says that
// the mail was not sent.
bool confere_anexo_email(const QString& arquivo) {
    const QFileInfo f(arquivo);
    if (!arquivo.trimmed().isEmpty() && f.isFile() && f.isReadable()) {
        return true;
    }
    mostra_mensagem(
        QStringLiteral(
            "O Arquivo a ser Anexado ao E-mail não foi Localizado. O E-mail não foi Enviado. "
            "Verifique...\r\rArquivo..:  ") +
        arquivo);
    return false;
}

namespace {

void define_progresso(int numero, int seq, const QString& status) {
    db::ClientDataSet& p = progresso_email();
    // The key is the same three fields that envia_email_destinatario writes when it appends the
    // row. If the row is not there, the status is dropped without an error.
    if (p.locate("EMPRESA;NUMERO;SEQ", {empresa_atual, numero, seq})) {
        p.edit();
        p.fieldByName("STATUS") = status;
        p.post();
    }
}

// Keeps letters, digits, ".", "-" and "_", so "logo 1.png" becomes "logo1.png". A name with none
// of these falls back to a fixed word, because the identifier must not be empty.
QString sem_barras(const QString& texto) {
    QString r;
    for (const QChar c : texto) {
        if (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
            c == QLatin1Char('_')) {
            r += c;
        }
    }
    return r.isEmpty() ? QStringLiteral("assinatura") : r;
}

// An address xdg-email takes as one recipient: "-..." would be an option, "mailto:..." a whole
// address line of its own, and quotes, commas and the like change how the mail programs read
// the list they are given.
bool endereco_aceito_programa(const QString& e) {
    if (e.startsWith(QLatin1Char('-')) || e.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
        !e.contains(QLatin1Char('@'))) {
        return false;
    }
    // Two addresses joined by a comma arrive here as one text, since separa_destinatarios_email
    // cuts at ";" alone, and are refused by this test.
    for (const QChar c : e) {
        if (c.isSpace() || c.category() == QChar::Other_Control ||
            QStringLiteral("'\",;<>?&=\\").contains(c)) {
            return false;
        }
    }
    return true;
}

// Hands subject, body, recipients and attachments to xdg-email as separate arguments. True means
// that the program was started, not that a mail was sent: the user still decides that in the
// draft.
bool envia_por_programa_email(const Linha& usuario, const QString& assunto, const QString& corpo,
                              const QStringList& enderecos, const QStringList& anexos) {
    if (usuario.texto("MATA_PROCESSO_OUTLOOK") == QLatin1String("2")) {
        for (const char* p : {"outlook.exe", "wlmail.exe", "thunderbird.exe"}) {
            encerra_processo(QLatin1String(p));
        }
    }
    // A recipient must never become an option of xdg-email, which takes no "--" to end them.
    for (const QString& e : enderecos) {
        if (!endereco_aceito_programa(e)) {
            mostra_mensagem(QStringLiteral("O endereço de Email \"") + e +
                                QStringLiteral("\" não é válido. Verifique..."),
                            true);
        }
    }
    // xdg-email hands the draft to the desktop's mail program, which the user sends from.
    QStringList args{QStringLiteral("--utf8")};
    // A blank subject or body is left out with its option, so no option is followed by an empty
    // argument.
    if (!assunto.trimmed().isEmpty()) {
        args << QStringLiteral("--subject") << assunto;
    }
    if (!corpo.trimmed().isEmpty()) {
        args << QStringLiteral("--body") << corpo;
    }
    for (const QString& a : anexos) {
        // Absolute, so that no path begins with "-" for the programs xdg-email passes it to.
        args << QStringLiteral("--attach") << QFileInfo(a).absoluteFilePath();
    }
    // Recipients are positional arguments and come after the options, which is why they were
    // checked above for a leading "-".
    args << enderecos;
    if (!inicia_programa(QStringLiteral("xdg-email"), args)) {
        mostra_mensagem(kErroEnvio + QStringLiteral("o programa de e-mail não pôde ser aberto."));
        return false;
    }
    return true;
}

// Stores the header, recipients and attachments of a message under a new number for the current
// company, and returns that number. The body is not stored here: envia_email_gravado writes it
// later. conta_email_envio must already hold the chosen account, because it goes into the header.
int grava_fila(db::Connection& banco, const QString& assunto, const QString& tipo_envio,
               const QStringList& enderecos, const QStringList& anexos) {
    // Two workstations may take the same number: the one that loses takes the next.
    int numero = 0;
    for (int tentativa = 0;; ++tentativa) {
        db::Transaction t(banco);
        t.start();
        try {
            // The highest number is looked up while none has been chosen; a retry steps on from
            // the number just tried. With 41 as the highest, 42 is tried first, and if another
            // workstation took it, 43.
            if (numero == 0) {
                db::Statement maximo(banco, "SELECT MAX(NUMERO) NUMERO FROM MOV_EMAIL WHERE EMPRESA = :EMPRESA", &t);
                maximo.param("EMPRESA") = empresa_atual;
                maximo.execute();
                numero = 1;
                // MAX over no rows still returns one row, holding null, so a company's first
                // message gets the number 1.
                if (maximo.next() && !maximo.fieldByName("NUMERO").isNull()) {
                    numero = maximo.fieldByName("NUMERO").asInteger() + 1;
                }
                maximo.close();
            }
            db::Statement cab(banco, R"sql(INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA,
                ASSUNTO, REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL)
                VALUES (:EMPRESA, :NUMERO, :CONTA, :DATA, :ASSUNTO, '1', :TIPO))sql", &t);
            cab.param("EMPRESA") = empresa_atual;
            cab.param("NUMERO") = numero;
            cab.param("CONTA") = conta_email_envio;
            // The date is stored with a time of midnight.
            cab.param("DATA") = QDateTime(relogio().date(), QTime(0, 0));
            cab.param("ASSUNTO") = assunto;
            cab.param("TIPO") = tipo_envio;
            cab.execute();
            db::Statement dest(banco, R"sql(INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO,
                SEQ, EMAIL_DESTINO, EMAIL_ENVIADO) VALUES (:EMPRESA, :NUMERO, :SEQ, :DESTINO, :ENVIADO))sql", &t);
            int seq = 0;
            // The statement is executed again for each recipient with new values. SEQ starts at 1
            // and, with the company and message number, identifies the recipient for the later
            // update.
            for (const QString& e : enderecos) {
                dest.param("EMPRESA") = empresa_atual;
                dest.param("NUMERO") = numero;
                dest.param("SEQ") = ++seq;
                dest.param("DESTINO") = e;
                // Changed to 'Sim' by envia_email_fila once the server has taken the mail for this
                // recipient.
                dest.param("ENVIADO") = QStringLiteral("Não");
                dest.execute();
            }
            db::Statement anexo(banco, R"sql(INSERT INTO MOV_IT_EMAIL_ANEXO (EMPRESA, NUMERO, SEQ,
                CAMINHO_ARQUIVO) VALUES (:EMPRESA, :NUMERO, :SEQ, :CAMINHO))sql", &t);
            // Attachments are numbered from 1 on their own, apart from the recipients.
            seq = 0;
            for (const QString& a : anexos) {
                anexo.param("EMPRESA") = empresa_atual;
                anexo.param("NUMERO") = numero;
                anexo.param("SEQ") = ++seq;
                anexo.param("CAMINHO") = a;
                anexo.execute();
            }
            // Header, recipients and attachments are committed together, so a message does not
            // show up in the queue without its lines.
            t.commit();
            return numero;
        } catch (const db::Error& e) {
            // The rollback comes before the next attempt, so nothing stored under the lost number
            // remains.
            t.rollback();
            // Only a number already taken or a lock conflict is worth another try; other database
            // errors go to the caller at once. Counting from 0, the attempt with index 20 is the
            // last, which makes 21 at most.
            if ((!e.isUniqueViolation() && !e.isLockConflict()) || tentativa >= 20) {
                throw;
            }
            ++numero;
        }
    }
}

// Builds the whole mail as one file and has the desktop open it, so the user finishes and sends it
// from a mail program. True means that a program was started for the file, not that the mail was
// sent.
bool envia_por_arquivo(db::Connection& banco, const QString& assunto, const QString& corpo,
                       const QString& tipo_email, const QStringList& enderecos,
                       const QStringList& anexos) {
    const Linha empresa = linha_empresa(banco);
    net::MimeMessage m;
    // The sender is filled in only when the company asks for its configured account; otherwise the
    // From fields stay empty in the file.
    if (empresa.texto("USA_CONTA_EMAIL_PADRAO_WLM") == QLatin1String("2")) {
        if (!seleciona_conta_email(banco, tipo_email)) {
            mostra_mensagem(kNaoHaConta, true);
        }
        const Linha conta = le_linha(
            banco, "SELECT NOME, CONTA FROM CAD_EMAIL_CONFIGURACAO_CONTA WHERE CADASTRO = :C",
            {{"C", conta_email_envio}});
        m.fromAddress = conta.texto("CONTA").trimmed().toStdString();
        m.fromName = conta.texto("NOME").trimmed().toStdString();
    }
    m.subject = assunto.toStdString();
    // Mail programs that know this header open the file as an unsent draft to edit, not as a
    // received mail.
    m.extraHeaders.push_back("X-Unsent: 1");
    m.html = true;
    QString texto = corpo;
    if (empresa.texto("USA_ASS_EMAIL_PERSONALIZADA") == QLatin1String("2")) {
        // The signature is optional: when its picture cannot be read, the user is told and the
        // draft goes on with the body alone.
        try {
            const QString imagem = empresa.texto("IMAGEM_ASS_EMAIL").trimmed();
            net::MimeAttachment figura;
            if (!le_anexo(imagem, figura)) {
                throw std::runtime_error("Não foi possível ler a imagem da assinatura " +
                                         imagem.toStdString());
            }
            // A Content-ID is a token: the picture's name, without the folders.
            const QString cid = sem_barras(QFileInfo(imagem).fileName()) +
                                QStringLiteral("@assinatura");
            // The same identifier goes into the attachment and into the "cid:" reference of the
            // image below; the two must match for the picture to show inside the text.
            figura.contentId = cid.toStdString();
            m.attachments.push_back(figura);
            QTextDocument documento;
            const QString ass = empresa.texto("TEXTO_ASS_EMAIL");
            // The signature may be stored as RTF, HTML or plain text. All three are loaded into
            // one document, so that a single converter produces the HTML.
            if (e_texto_rtf(ass)) {
                le_rtf(ass, documento);
            } else if (Qt::mightBeRichText(ass)) {
                documento.setHtml(ass);
            } else {
                documento.setPlainText(ass);
            }
            // The converter leaves its last font tag open, and the closing one added after its
            // text belongs to it.
            texto += QStringLiteral("<br /><br /><table cellpadding=\"0\" cellspacing=\"3\" "
                                    "border=\"0\"><tr><td><img src=\"cid:") +
                     cid +
                     QStringLiteral("\" align=\"left\" width=\"185\" height=\"125\" /></td><td>") +
                     converte_rich_edit_html(documento) +
                     QStringLiteral("</font></td></tr></table>");
        } catch (const std::exception& e) {
            mostra_mensagem(QString::fromStdString(e.what()));
        }
    }
    // The message is HTML, so characters outside Latin-1 survive as references.
    m.text = texto_latin1(texto, true);
    for (const QString& e : enderecos) {
        m.to.push_back(e.toStdString());
    }
    for (const QString& a : anexos) {
        net::MimeAttachment anexo;
        if (le_anexo(a, anexo)) {
            m.attachments.push_back(anexo);
        }
    }
    if (!verifica_conexao_internet()) {
        mostra_mensagem(kSemInternet, true);
    }
    try {
        // The name is fixed, so each draft overwrites the one before it in the user's temporary
        // folder.
        const QString arquivo = obtem_diretorio_temp_usuario() + QStringLiteral("email.eml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error(f.errorString().toStdString());
        }
        // Set while the file is still empty, so the text is not written under wider permissions.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const std::string mime = net::buildMime(m);
        // A short write, as on a full disk, counts as a failure; a cut message must not be opened.
        if (f.write(mime.data(), static_cast<qint64>(mime.size())) !=
            static_cast<qint64>(mime.size())) {
            throw std::runtime_error(f.errorString().toStdString());
        }
        // Closing flushes the buffered bytes to the file before another program reads it.
        f.close();
        // The hook, when set, takes the place of xdg-open.
        const bool aberto = abridor_arquivo_desktop ? abridor_arquivo_desktop(arquivo)
                                                    : inicia_programa(QStringLiteral("xdg-open"), {arquivo});
        if (!aberto) {
            throw std::runtime_error("nenhum programa abriu " + arquivo.toStdString());
        }
    } catch (const std::exception& e) {
        mostra_mensagem(kErroEnvio + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

}  // namespace

QByteArray chave_senha_email() {
    return chave_atual();
}

void define_chave_senha_email(const QByteArray& chave) {
    chave_atual() = chave;
}

// Serves both the account password and the proxy password; configura_conta_smtp passes the
// column's bytes as they were read.
QString decifra_senha_email(const QByteArray& armazenada) {
    return abre_segredo(armazenada, FormaAntiga::Transformada);
}

QByteArray cifra_senha_email(const QString& senha) {
    return sela_segredo(senha).toLatin1();
}

// Splits each element at ";" and trims the pieces, so "a ; ;b" gives "a" and "b". Empty pieces are
// dropped, while order and duplicates are kept. The loop ends because every pass removes at least
// the separator from the rest.
QStringList separa_destinatarios_email(const QStringList& elementos) {
    QStringList r;
    for (const QString& elemento : elementos) {
        QString resto = elemento.trimmed();
        while (!resto.isEmpty()) {
            const qsizetype i = resto.indexOf(QLatin1Char(';'));
            if (i < 0) {
                r << resto.trimmed();
                break;
            }
            const QString endereco = resto.left(i).trimmed();
            if (!endereco.isEmpty()) {
                r << endereco;
            }
            resto = resto.mid(i + 1).trimmed();
        }
    }
    return r;
}

// Builds the company's address block from a function that returns a column by name. A line appears
// only when its main field is filled: the number needs the street, and the CEP and state need the
// city. `quebra` ends the address lines, but phone and fax share the last line, which has no break
// after it.
QString assinatura_empresa_email(const std::function<QString(const char*)>& empresa, const QString& quebra,
                                 bool html, bool com_fax) {
    QString s;
    if (!empresa("ENDERECO").trimmed().isEmpty()) {
        s += empresa("ENDERECO") +
             (empresa("NUMERO").trimmed().isEmpty() ? QString() : QStringLiteral(", ") + empresa("NUMERO")) + quebra;
    }
    if (!empresa("BAIRRO").trimmed().isEmpty()) {
        s += empresa("BAIRRO") + quebra;
    }
    if (!empresa("NOME_CIDADE").trimmed().isEmpty()) {
        s += (empresa("CEP").trimmed().isEmpty() ? QString() : empresa("CEP") + QStringLiteral(" - ")) +
             empresa("NOME_CIDADE") + QStringLiteral(" - ") + empresa("ESTADO") + quebra;
    }
    // In HTML any text that is not blank is shown. Plain text needs at least one digit, which
    // hides a phone field holding nothing but its mask punctuation.
    const auto mostra = [html](const QString& v) {
        return html ? !v.trimmed().isEmpty() : !extrai_somente_numeros(v).isEmpty();
    };
    if (mostra(empresa("FONE_01"))) {
        s += QStringLiteral("Fone..: ") + empresa("FONE_01") + QStringLiteral("  ");
    }
    if (com_fax && mostra(empresa("FAX"))) {
        s += QStringLiteral("Fax..: ") + empresa("FAX");
    }
    return s;
}

// Cleans the recipient and attachment lists, then takes the first way enabled in the user's
// record, in the order Outlook, Zentorix, WLM. For the queued way, true means that the message was
// stored and handed on; the result for each recipient is kept in its EMAIL_ENVIADO.
bool envia_email(db::Connection& banco, const QString& assunto, const QString& corpo,
                 const QString& tipo_envio, const QString& tipo_email,
                 const QStringList& destinatarios, const QStringList& anexos) {
    const QStringList enderecos = separa_destinatarios_email(destinatarios);
    QStringList arquivos;
    for (const QString& a : anexos) {
        if (!a.trimmed().isEmpty()) {
            arquivos << a.trimmed();
        }
    }
    const Linha usuario = linha_usuario(banco);
    // These flag columns hold "2" for yes.
    const QLatin1String sim("2");
    if (usuario.texto("UTILIZA_OUTLOOK_ENVIO_EMAIL") == sim) {
        return envia_por_programa_email(usuario, assunto, corpo, enderecos, arquivos);
    }
    if (usuario.texto("UTILIZA_ZENTORIX_ENVIO_EMAIL") == sim) {
        // Must come before grava_fila, which writes the account selected here into the message
        // header.
        if (!seleciona_conta_email(banco, tipo_email)) {
            mostra_mensagem(kNaoHaConta);
            return false;
        }
        const int numero = grava_fila(banco, assunto, tipo_envio, enderecos, arquivos);
        // The window hook takes no arguments, so the body and message number are passed through
        // these shared variables and must be set before it is called.
        corpo_email = corpo;
        numero_documento = numero;
        // The window sends batch and silent mail unseen, after its own rights check.
        if (!abre_janela_email) {
            envia_email_gravado(banco, numero, corpo_email);
        } else {
            abre_janela_email();
        }
        return true;
    }
    if (usuario.texto("UTILIZA_WLM_ENVIO_EMAIL") == sim) {
        return envia_por_arquivo(banco, assunto, corpo, tipo_email, enderecos, arquivos);
    }
    // The second argument true makes the message end the operation by Abort, the exception that
    // envia_email_fila catches to clean up.
    mostra_mensagem(QStringLiteral("Nenhum método de envio de email foi configurado para este "
                                   "usuário. Verifique..."),
                    true);
    return false;
}

// Chooses the account and leaves it in conta_email_envio and nome_conta_email for the later steps.
// Invoices and correction letters use the company's account when one is set; other mail, or an
// unset company account, uses the user's own. False means that the chosen code has no active
// account.
bool seleciona_conta_email(db::Connection& banco, const QString& tipo_email) {
    const int conta_empresa = linha_empresa(banco).inteiro("CONTA_EMAIL_PADRAO_ENVIO_NFE");
    const bool nota = tipo_email == QLatin1String("Nota Fiscal Venda") ||
                      tipo_email == QStringLiteral("Carta Correção");
    int codigo = 0;
    if (conta_empresa > 0 && nota) {
        codigo = conta_empresa;
    } else {
        codigo = linha_usuario(banco).inteiro("CONTA_EMAIL");
        // Reached for an invoice or correction letter only when the company has no account, so the
        // user learns that their own will be the sender.
        if (conta_empresa < 1 && nota) {
            mostra_mensagem(QStringLiteral(
                "A conta de email padrão para envio de NFEs não está configurada. O envio será "
                "feito através da conta de email do usuário."));
        }
    }
    // In SQL a null INATIVO does not satisfy the inequality, so an account with that column empty
    // is not found either.
    const Linha conta = le_linha(banco, R"sql(SELECT CADASTRO, NOME FROM CAD_EMAIL_CONFIGURACAO_CONTA
        WHERE INATIVO <> '2' AND CADASTRO = :CADASTRO)sql",
                                 {{"CADASTRO", codigo}});
    if (conta.existe && conta.inteiro("CADASTRO") >= 1) {
        conta_email_envio = conta.inteiro("CADASTRO");
        nome_conta_email = conta.texto("NOME");
        return true;
    }
    // Cleared so that an account chosen for an earlier mail is not used for this one.
    conta_email_envio = 0;
    nome_conta_email.clear();
    return false;
}

// Reads an account, turns it into SMTP settings, replaces the shared client and connects. A failed
// connection is shown but does not stop the caller. Pair it with libera_conexao_smtp, which drops
// the client again.
void configura_conta_smtp(db::Connection& banco, int conta) {
    const Linha l = le_linha(banco, R"sql(SELECT CONTA, SENHA, SERVIDOR_SAIDA, PORTA_SAIDA,
        USA_PROXY, PROXY_SERVIDOR, PROXY_USUARIO, PROXY_PORTA, PROXY_SENHA,
        TIPO_CONEXAO_CRIPTOGRAFADA, USA_AUTENTICACAO FROM CAD_EMAIL_CONFIGURACAO_CONTA
        WHERE CADASTRO = :CADASTRO)sql",
                             {{"CADASTRO", conta}});
    net::SmtpAccount a;
    const QString servidor = l.texto("SERVIDOR_SAIDA").trimmed();
    a.host = servidor.toStdString();
    // A null, missing or zero port falls back to 25.
    a.port = l.inteiro("PORTA_SAIDA") > 0 ? l.inteiro("PORTA_SAIDA") : 25;
    a.user = l.texto("CONTA").trimmed().toStdString();
    // valor throws for a missing row, so the password is read only when the account exists.
    if (l.existe) {
        a.password = decifra_senha_email(bytes_de(l.valor("SENHA"))).toStdString();
    }
    bool provedor = false;
    // A server name containing one of these words, in lower case, gets TLS whatever the account's
    // own setting says.
    for (const char* p : {"gmail", "yahoo", "outlook", "terra"}) {
        provedor = provedor || servidor.contains(QLatin1String(p), Qt::CaseSensitive);
    }
    // Encryption is the default: only the exact choice "Nenhuma" turns it off, and an empty column
    // leaves it on.
    a.tls = provedor || l.texto("TIPO_CONEXAO_CRIPTOGRAFADA").trimmed() != QLatin1String("Nenhuma");
    // Only an account that says it has no encryption logs in without TLS.
    a.loginInClear = !a.tls;
    // A server that offers no login still takes the mail of an account that does not ask for one.
    a.acceptNoLogin = l.texto("USA_AUTENTICACAO") != QLatin1String("2");
    a.caFile = arquivo_ca_email.toStdString();
    a.connectTimeoutMs = tempo_conexao_smtp_ms;
    a.readTimeoutMs = tempo_leitura_smtp_ms;
    if (l.texto("USA_PROXY") == QLatin1String("2")) {
        a.proxyHost = l.texto("PROXY_SERVIDOR").trimmed().toStdString();
        // 1080 stands in for a proxy port that is null or zero.
        a.proxyPort = l.inteiro("PROXY_PORTA") > 0 ? l.inteiro("PROXY_PORTA") : 1080;
        a.proxyUser = l.texto("PROXY_USUARIO").trimmed().toStdString();
        a.proxyPassword = decifra_senha_email(bytes_de(l.valor("PROXY_SENHA"))).toStdString();
    }
    // Stored before connecting, so the client is still there for the sends when the first
    // connection fails. Assigning it also destroys the client of an earlier account.
    cliente_smtp() = std::make_unique<net::SmtpClient>(a);
    try {
        cliente_smtp()->connect();
    } catch (const net::NetError& e) {
        // The sends that follow try again, and fail one by one.
        mostra_mensagem(QStringLiteral("Erro ao Conectar: ") + obtem_quebra_linha() + texto_erro_smtp(e));
    }
}

// The in-memory table behind the progress window, with one row per recipient. It is created on
// first use and then kept for the life of the program, so rows of an earlier send stay until
// mostra_progresso_email removes them.
db::ClientDataSet& progresso_email() {
    static db::ClientDataSet tbtemp;
    if (!tbtemp.active()) {
        using T = db::ColumnInfo::Type;
        tbtemp.addFieldDef({.name = "EMPRESA", .type = T::Integer});
        tbtemp.addFieldDef({.name = "NUMERO", .type = T::Integer});
        tbtemp.addFieldDef({.name = "SEQ", .type = T::Integer});
        tbtemp.addFieldDef({.name = "DESTINO", .type = T::String, .size = 50});
        tbtemp.addFieldDef({.name = "STATUS", .type = T::String, .size = 10});
        tbtemp.createDataSet();
        // The index covers the same three fields by which define_progresso finds a row.
        tbtemp.addIndex("IDX", "EMPRESA;NUMERO;SEQ");
        tbtemp.setIndexName("IDX");
    }
    return tbtemp;
}

void mostra_progresso_email() {
    db::ClientDataSet& p = progresso_email();
    // Rows are deleted one by one and the dataset stays open; each pass returns to the first row,
    // since the deletion moves the position.
    while (!p.isEmpty()) {
        p.first();
        p.deleteRecord();
    }
    // The window is an optional hook; without it the progress is still kept in the dataset.
    if (mostra_janela_progresso_email) {
        mostra_janela_progresso_email();
    }
}

void fecha_progresso_email() {
    if (fecha_janela_progresso_email) {
        fecha_janela_progresso_email();
    }
}

// Sends one stored message to one recipient and returns whether the server took it. It needs the
// client prepared by configura_conta_smtp; without one, the send fails with a message. Marking the
// recipient as sent is left to the caller.
bool envia_email_destinatario(db::Connection& banco, int numero, int seq, const QString& nome,
                              const QString& destino, const QString& assunto,
                              const QString& corpo, const QString& tipo_envio) {
    net::MimeMessage m;
    const bool html = tipo_envio == QLatin1String("HTML");
    // The sender's address is the login of the prepared account, while the display name comes from
    // the caller.
    m.fromAddress = cliente_smtp() ? cliente_smtp()->account().user : std::string();
    m.fromName = nome.trimmed().toStdString();
    m.to = {destino.trimmed().toStdString()};
    m.subject = assunto.toStdString();
    m.html = html;
    // The same flag decides the message type and how characters outside Latin-1 are written, so
    // the two cannot disagree.
    m.text = texto_latin1(corpo, html);
    {
        // The attachments are read again from the paths stored in the queue for every recipient,
        // so the files must stay in place until the last send.
        db::Statement st(banco, R"sql(SELECT CAMINHO_ARQUIVO FROM MOV_IT_EMAIL_ANEXO
            WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY SEQ)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        while (st.next()) {
            net::MimeAttachment a;
            if (le_anexo(st.fieldByName("CAMINHO_ARQUIVO").asString().trimmed(), a)) {
                m.attachments.push_back(a);
            }
        }
    }
    // Returns the error text, empty when the mail was sent. Only network errors become text; other
    // exceptions go on to the caller.
    auto envia = [&]() -> QString {
        if (!cliente_smtp()) {
            return QStringLiteral("nenhuma conta de email foi preparada para o envio.");
        }
        try {
            cliente_smtp()->send(m.fromAddress, m.to, net::buildMime(m));
            return {};
        } catch (const net::NetError& e) {
            return texto_erro_smtp(e);
        }
    };
    // Silent mode skips the Internet check and the progress row, but a failed send is still shown.
    if (envio_email_silencioso) {
        const QString erro = envia();
        if (!erro.isEmpty()) {
            mostra_mensagem(kErroEnvio + erro);
        }
        return erro.isEmpty();
    }
    // This ends the whole run by Abort, not just this recipient: without a connection the
    // remaining ones would fail as well.
    if (!verifica_conexao_internet()) {
        mostra_mensagem(kSemInternet, true);
    }
    db::ClientDataSet& p = progresso_email();
    p.append();
    p.fieldByName("EMPRESA") = empresa_atual;
    p.fieldByName("NUMERO") = numero;
    p.fieldByName("SEQ") = seq;
    // Cut to the 50 characters that the DESTINO field of the progress table holds; the mail itself
    // uses the full address.
    p.fieldByName("DESTINO") = destino.left(50);
    p.fieldByName("STATUS") = QStringLiteral("Enviando");
    p.post();
    // Lets the window draw the new row before the send, which holds the interface thread until the
    // server answers or times out.
    QCoreApplication::processEvents();
    const QString erro = envia();
    if (!erro.isEmpty()) {
        mostra_mensagem(kErroEnvio + erro);
    }
    // The row appended above goes from "Enviando" to its final state, found again by company,
    // message number and SEQ.
    define_progresso(numero, seq, erro.isEmpty() ? QStringLiteral("Enviado") : QStringLiteral("Erro"));
    return erro.isEmpty();
}

// Sends a stored message to its recipients over one SMTP client. A recipient that fails does not
// stop the others. The client is released on the empty, normal and aborted paths alike.
void envia_email_fila(db::Connection& banco, int empresa, int numero) {
    const Linha contagem = le_linha(banco, R"sql(SELECT COUNT(SEQ) QTDE FROM MOV_IT_EMAIL_DESTINATARIO
        WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                                    {{"EMPRESA", empresa}, {"NUMERO", numero}});
    // The outer join below would return one row with a null recipient for such a message, so it
    // has to stop here.
    if (contagem.inteiro("QTDE") == 0) {
        libera_conexao_smtp();
        return;
    }
    struct Destino {
        int seq;
        QString endereco;
    };
    // The recipients are copied to memory so that the query is finished before the sends and
    // updates begin.
    std::vector<Destino> destinos;
    int conta = 0;
    QString assunto, corpo, tipo, nome;
    {
        db::Statement st(banco, R"sql(SELECT E.CONTA, E.ASSUNTO, E.CORPO, E.TIPO_ENVIO_EMAIL, D.SEQ,
            D.EMAIL_DESTINO, C.NOME FROM MOV_EMAIL E
            LEFT OUTER JOIN MOV_IT_EMAIL_DESTINATARIO D ON D.EMPRESA = E.EMPRESA AND D.NUMERO = E.NUMERO
            LEFT OUTER JOIN CAD_EMAIL_CONFIGURACAO_CONTA C ON C.CADASTRO = E.CONTA
            WHERE E.EMPRESA = :EMPRESA AND E.NUMERO = :NUMERO ORDER BY D.SEQ)sql");
        st.param("EMPRESA") = empresa;
        st.param("NUMERO") = numero;
        st.execute();
        while (st.next()) {
            // The join repeats the header on every recipient's row, so it is taken from the first.
            if (destinos.empty()) {
                conta = st.fieldByName("CONTA").asInteger();
                assunto = st.fieldByName("ASSUNTO").asString();
                corpo = st.fieldByName("CORPO").asString();
                tipo = st.fieldByName("TIPO_ENVIO_EMAIL").asString();
                nome = st.fieldByName("NOME").asString();
            }
            destinos.push_back({st.fieldByName("SEQ").asInteger(),
                                st.fieldByName("EMAIL_DESTINO").asString()});
        }
    }
    configura_conta_smtp(banco, conta);
    // One reading of the flag decides both whether the window is shown and whether it is closed,
    // so the two stay paired.
    const bool silencioso = envio_email_silencioso;
    if (!silencioso) {
        mostra_progresso_email();
    }
    bool todos = true;
    try {
        for (const Destino& d : destinos) {
            if (envia_email_destinatario(banco, numero, d.seq, nome, d.endereco, assunto, corpo,
                                         tipo)) {
                // Runs right after each successful send, without a transaction of its own; the
                // commit on the default transaction after the loop makes it final.
                db::Statement up(banco, R"sql(UPDATE MOV_IT_EMAIL_DESTINATARIO SET EMAIL_ENVIADO = 'Sim'
                    WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ
                    AND EMAIL_DESTINO = :DESTINO)sql");
                up.param("EMPRESA") = empresa;
                up.param("NUMERO") = numero;
                up.param("SEQ") = d.seq;
                up.param("DESTINO") = d.endereco;
                up.execute();
            } else {
                todos = false;
            }
        }
    } catch (const Abort&) {
        // No connection: the window and the client go with the abort.
        if (!silencioso) {
            fecha_progresso_email();
        }
        libera_conexao_smtp();
        // Passed on so that the operation that asked for the send stops too.
        throw;
    }
    db::Transaction& t = banco.defaultTransaction();
    // When no recipient was marked there may be no open transaction, and the commit needs one.
    t.startIfNone();
    t.commit();
    // Failures were already shown one by one, and batch and silent runs get no closing message.
    if (!envio_email_lote && !envio_email_silencioso && todos) {
        mostra_mensagem(QStringLiteral("O E-mail foi Enviado com Sucesso."));
    }
    if (!silencioso) {
        fecha_progresso_email();
    }
    libera_conexao_smtp();
}

// Destroys the client and returns the shared pointer to null, the state in which a send reports
// that no account was prepared. Calling it with no client does no harm, since resetting a null
// pointer has no effect.
void libera_conexao_smtp() {
    cliente_smtp().reset();
    QCoreApplication::processEvents();
}

// Completes a message stored by grava_fila with its body, then sends it. A number that does not
// exist for the current company is ignored without a message.
void envia_email_gravado(db::Connection& banco, int numero, const QString& corpo) {
    const Linha msg = le_linha(banco, "SELECT NUMERO FROM MOV_EMAIL WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                               {{"EMPRESA", empresa_atual}, {"NUMERO", numero}});
    if (!msg.existe) {
        return;
    }
    {
        db::Transaction t(banco);
        t.start();
        // A batch mail is also switched to HTML, whatever type it was stored with.
        db::Statement st(banco, envio_email_lote
                                    ? "UPDATE MOV_EMAIL SET CORPO = :CORPO, TIPO_ENVIO_EMAIL = 'HTML' "
                                      "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"
                                    : "UPDATE MOV_EMAIL SET CORPO = :CORPO "
                                      "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                         &t);
        st.param("CORPO") = corpo;
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        // Committed in its own transaction before the sending starts, because envia_email_fila
        // reads the body back from the table.
        t.commit();
    }
    const Linha destinos = le_linha(banco, R"sql(SELECT COUNT(SEQ) QTDE FROM MOV_IT_EMAIL_DESTINATARIO
        WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                                    {{"EMPRESA", empresa_atual}, {"NUMERO", numero}});
    if (destinos.inteiro("QTDE") == 0) {
        mostra_mensagem(QStringLiteral("Não existem destinatários válidos. Verifique..."), true);
    }
    envia_email_fila(banco, empresa_atual, numero);
}

// Walks the document one character at a time and writes a bold or font tag wherever the format
// differs from the character before. The last font tag is left open for the caller to close. The
// text itself is escaped, so characters of the signature are not taken for markup.
QString converte_rich_edit_html(const QTextDocument& documento) {
    // Upper limits in points for the HTML font sizes 1 to 6; larger text is size 7. So 10 points
    // gives 2, 12 gives 3 and 40 gives 7.
    static const int limites[] = {9, 11, 13, 17, 21, 31};
    QString r;
    QString anterior[2], atual[2];
    const QString texto = documento.toPlainText();
    // The cursor's constructor wants a non-const document, but here it only moves and reads;
    // nothing is edited.
    QTextCursor cursor(const_cast<QTextDocument*>(&documento));
    // Runs one position past the last character, so an empty document still gets its opening font
    // tag, which the caller's closing tag relies on.
    for (int pos = 0; pos <= texto.size(); ++pos) {
        cursor.setPosition(pos);
        if (pos < texto.size()) {
            // A cursor reports the format of the character before its position, so it has to stand
            // after the character being examined.
            cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
        }
        const QTextCharFormat f = cursor.charFormat();
        // On the first pass the previous values are empty, so both tags are written and the text
        // starts from a known format.
        anterior[0] = atual[0];
        anterior[1] = atual[1];
        atual[0] = f.fontWeight() >= QFont::Bold ? QStringLiteral("<b>") : QStringLiteral("</b>");
        QFont fonte = f.font();
        // The point size is not positive when the font is sized in pixels; the document's default
        // size is used then.
        double pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : documento.defaultFont().pointSizeF();
        int n = 7;
        for (int i = 0; i < 6; ++i) {
            if (pontos <= limites[i]) {
                n = i + 1;
                break;
            }
        }
        // No brush means that the text has no colour of its own, and black is written for it.
        const QColor cor = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                 : f.foreground().color();
        QString familia = fonte.family().isEmpty() ? documento.defaultFont().family() : fonte.family();
        atual[1] = QStringLiteral("<font face=\"") + escapa_html(familia) +
                   QStringLiteral("\" size=") + QString::number(n) + QStringLiteral(" color=\"") +
                   cor.name(QColor::HexRgb).toUpper() + QStringLiteral("\">");
        for (int i = 0; i < 2; ++i) {
            if (atual[i] != anterior[i]) {
                r += atual[i];
            }
        }
        if (pos < texto.size()) {
            const QChar c = texto[pos];
            // Qt marks paragraph ends and line breaks with different characters; each of them
            // becomes one HTML break.
            if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
                r += QStringLiteral("<br />\r");
            } else {
                r += escapa_html(QString(c));
            }
        }
    }
    return r;
}

}  // namespace zx
