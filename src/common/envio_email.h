#pragma once
// E-mail from every screen through one entry: the user's settings choose the desktop mail
// program, the system's own queue sent over SMTP, or a message file opened by the desktop.
// Interface thread only; the mass-mail thread makes its own net::SmtpClient.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}  // namespace db
namespace net {
struct MimeAttachment;
}

// The account chosen last (conta_email_envio is in the login state).
inline QString nome_conta_email;
// The body of the message queued last; numero_documento receives its number.
inline QString corpo_email;
// Set by callers: send at once as HTML without the success message (lote); and without
// progress window and connection test (silencioso). Nothing here resets them.
inline bool envio_email_lote = false;
inline bool envio_email_silencioso = false;

// Trusted authorities for the mail servers' certificates (empty: the system's store), and
// the SMTP time-outs.
inline QString arquivo_ca_email;
inline int tempo_conexao_smtp_ms = 20000;
inline int tempo_leitura_smtp_ms = 20000;

// Key of the stored account passwords: the setting's value, "TRESKOLV" by default.
QByteArray chave_senha_email();
void define_chave_senha_email(const QByteArray& chave);
// A stored password (SENHA, PROXY_SENHA) in clear, and its sealed stored form (common/segredos).
// The key above opens the values an older version stored through the transform.
QString decifra_senha_email(const QByteArray& armazenada);
QByteArray cifra_senha_email(const QString& senha);

// A message text's ISO-8859-1 bytes (HTML: what Latin-1 lacks as character references, plain
// text: "?"), and a file read as an attachment (false when it cannot be read). Thread-safe.
std::string texto_latin1(const QString& texto, bool html);
bool le_anexo(const QString& caminho, net::MimeAttachment& anexo);

// Whether the file a mail must carry is there to be read; when it is not, says so, naming it,
// and the caller sends nothing (a mail without its document would look complete).
bool confere_anexo_email(const QString& arquivo);

// The addresses of recipient elements that may hold several separated by ";".
QStringList separa_destinatarios_email(const QStringList& elementos);

// True when the mail was queued or handed to the desktop's mail program; false when it was not
// (no account, the program not opened), after saying so: callers mark nothing as sent then.
bool envia_email(db::Connection& banco, const QString& assunto, const QString& corpo,
                 const QString& tipo_envio, const QString& tipo_email,
                 const QStringList& destinatarios, const QStringList& anexos);
bool seleciona_conta_email(db::Connection& banco, const QString& tipo_email);
void configura_conta_smtp(db::Connection& banco, int conta);
void mostra_progresso_email();
void fecha_progresso_email();
bool envia_email_destinatario(db::Connection& banco, int numero, int seq, const QString& nome,
                              const QString& destino, const QString& assunto,
                              const QString& corpo, const QString& tipo_envio);
void envia_email_fila(db::Connection& banco, int empresa, int numero);
void libera_conexao_smtp();

// What the composing window does when it sends a stored message of the company in use
// without being seen (and on "Enviar"): loads it, writes `corpo` into CORPO, marks it "HTML"
// in batch mode, refuses it without recipients, then envia_email_fila.
void envia_email_gravado(db::Connection& banco, int numero, const QString& corpo);

// The company's lines of a mail's signature, each ended by `quebra`: street and number,
// district, postcode, city and state (each when not blank), then phone and fax on one line, shown
// by the HTML layout when not blank and by the text ones when they hold digits. `empresa` reads
// a column of the company row.
QString assinatura_empresa_email(const std::function<QString(const char*)>& empresa, const QString& quebra,
                                 bool html, bool com_fax);

// The progress rows EMPRESA, NUMERO, SEQ, DESTINO, STATUS of the send under way.
db::ClientDataSet& progresso_email();

// Set by the windows' units when they register: the composing window for the queued message,
// shown or (batch, silent) sending it unseen (unset: the message is sent as queued), and the
// progress window over
// progresso_email().
inline std::function<void()> abre_janela_email;
inline std::function<void()> mostra_janela_progresso_email;
inline std::function<void()> fecha_janela_progresso_email;

}  // namespace zx

class QTextDocument;
namespace zx {
// The document as HTML for a signature: "<b>"/"</b>" and a font tag where they change, "<br />"
// for line breaks, special characters as entities. The caller closes the last font tag.
QString converte_rich_edit_html(const QTextDocument& documento);
}  // namespace zx
