// Upload, query and cancellation of NFS-e at the municipal service: multipart form posts over
// HTTPS (TLS 1.2 or later, the server's certificate verified), the account from the company row
// with its password sealed outside the database.
#include "sales/nfse.h"

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/segredos.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/net/https_client.h"
#include "sales/gera_nfe.h"
#include "sales/nfse_arquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

namespace zx {
namespace servico_nfse {

// Gives an empty text when the company row lacks the column, so a missing column reads the same as
// one left blank.
QString coluna_empresa(const char* nome) {
    db::Field* f = dm->qryempresa.findField(nome);
    return f ? f->asString().trimmed() : QString();
}

struct Conta {
    QString login, senha;
};

// The last reply came in UTF-8: the query page is written back in it, as its own markup says.
bool resposta_utf8 = false;

Conta conta_empresa() {
    return {coluna_empresa("LOGIN_NFSE"), decifra_senha_nfse(coluna_empresa("PASSWORD_NFSE"))};
}

// Every missing item in one message; false when something is missing.
bool confere_conta(const Conta& conta, const QString& arquivo) {
    QString faltas;
    const QString cr = QStringLiteral("\r");
    if (conta.login.isEmpty()) {
        faltas += QStringLiteral("Campo LOGIN é obrigatório.") + cr;
    }
    if (conta.senha.isEmpty()) {
        faltas += QStringLiteral("Campo SENHA é obrigatório.") + cr;
    }
    // The file is tested only when login and password are both present; an empty arquivo means the
    // caller has no file to test.
    if (faltas.isEmpty() && !arquivo.isEmpty() && !QFileInfo::exists(arquivo)) {
        faltas += QStringLiteral("Arquivo não encontrado:") + cr + arquivo + cr;
    }
    if (!faltas.isEmpty()) {
        mostra_mensagem(faltas);
        return false;
    }
    return true;
}

// A refusal of the exchange itself, with the text the user sees after "Erro: ".
struct FalhaPost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Posts the form and keeps the reply in resposta_nfse. The password only travels in the form.
void posta(const QString& endereco, const Conta& conta, const QString& arquivo) {
    net::HttpRequest r;
    r.url = endereco.toStdString();
    r.timeoutMs = tempo_limite_nfse_ms;
    r.caFile = arquivo_ca_nfse.toStdString();
    r.headers = {"Accept: text/html, */*"};
    r.form.push_back({"login", conta.login.toStdString(), {}, "text/plain", "quoted-printable"});
    r.form.push_back({"senha", conta.senha.toStdString(), {}, "text/plain", "quoted-printable"});
    if (!arquivo.isEmpty()) {
        // The file is read before the earlier reply is cleared, so failing to open it leaves
        // resposta_nfse as it was.
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            throw FalhaPost(QStringLiteral("Arquivo não encontrado: ").toStdString() + arquivo.toStdString());
        }
        const QByteArray dados = f.readAll();
        r.form.push_back({"f1", std::string(dados.constData(), static_cast<size_t>(dados.size())),
                          QFileInfo(arquivo).fileName().toStdString(), "plain/text", "binary"});
    }
    // Cleared before the post: after a failed exchange, extrai_valor_tag_nfse must not find tags
    // of the reply before it.
    resposta_nfse.clear();
    resposta_utf8 = false;
    net::HttpResponse resposta;
    try {
        resposta = net::post(r);
    } catch (const net::NetError& e) {
        // Network failures are turned into FalhaPost, the type the callers catch around posta.
        throw FalhaPost(e.what());
    }
    // Told apart from the other statuses so that the message shows the address, which comes from
    // the company row; a 500 reads just HTTP 500.
    if (resposta.status == 404) {
        throw FalhaPost((QStringLiteral("URL não encontrada (") + endereco + QStringLiteral(")")).toStdString());
    }
    if (resposta.status < 200 || resposta.status >= 300) {
        throw FalhaPost("HTTP " + std::to_string(resposta.status));
    }
    // Latin-1 is the default and gives one character per byte, so no byte is rejected; the body is
    // decoded again when the content type names UTF-8.
    resposta_nfse = QString::fromLatin1(resposta.body.data(), static_cast<qsizetype>(resposta.body.size()));
    if (resposta.contentType.find("utf-8") != std::string::npos ||
        resposta.contentType.find("UTF-8") != std::string::npos) {
        resposta_nfse = QString::fromUtf8(resposta.body.data(), static_cast<qsizetype>(resposta.body.size()));
        resposta_utf8 = true;
    }
}

void mostra_falha_post(const FalhaPost& e) {
    mostra_mensagem(QStringLiteral("Erro: ") + QString::fromStdString(e.what()));
}

// The query file of the invoice: only the verification code of the issued NFS-e.
QString xml_consulta(const QString& verificador) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1"?><nfse id="nota">)") +
           QStringLiteral("    <pesquisa>        <codigo_autenticidade>") + verificador +
           QStringLiteral("</codigo_autenticidade>    </pesquisa></nfse>");
}

}  // namespace servico_nfse

using namespace servico_nfse;

// Finds the tag by plain text search: first occurrence, exact case, no attributes. The opening tag
// for codigo takes 8 characters, so if it starts at 0 and the value is 123, de is 8, ate is 11 and
// mid takes 3 characters. An absent or unclosed tag gives an empty text, which callers cannot tell
// from an empty value.
QString extrai_valor_tag_nfse(const QString& tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype inicio = resposta_nfse.indexOf(abre);
    if (inicio < 0) {
        return {};
    }
    const qsizetype de = inicio + abre.size();
    const qsizetype ate = resposta_nfse.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), de);
    return ate < 0 ? QString() : resposta_nfse.mid(de, ate - de);
}

QString decifra_senha_nfse(const QString& armazenada) {
    // Typed before sealing existed, the value was kept in clear; the settings seal it when saved.
    return abre_segredo(armazenada, FormaAntiga::Claro);
}

// Sends the invoice's file, which must already exist under arquivo_nfse, and records the
// authorisation in nota only once the service has answered with the success code. A false return
// leaves the row untouched, and the user has already been shown a message.
bool envia_nfse(db::ClientDataSet& nota) {
    const Conta conta = conta_empresa();
    if (!confere_conta(conta, {})) {
        return false;
    }
    const int empresa = nota.fieldByName("EMPRESA").asInteger();
    const int numero = nota.fieldByName("NUMERO").asInteger();
    try {
        posta(coluna_empresa("ENDERECO_UPLOAD_NFSE"), conta, arquivo_nfse(empresa, numero));
    } catch (const FalhaPost& e) {
        mostra_falha_post(e);
        return false;
    }
    const QString codigo = extrai_valor_tag_nfse(QStringLiteral("codigo"));
    if (codigo != kSucessoNfse) {
        mostra_mensagem(QStringLiteral("Erro ao autorizar NFSe. Verifique...") + QStringLiteral("\r") + codigo);
        return false;
    }
    nota.edit();
    nota.fieldByName("STATUS").setAsString(QStringLiteral("NFSE Autorizada"));
    // The leading 0 turns a missing number into the text 0 and does not alter a real one: 123
    // becomes 0123 and reads as 123, since toInt works in base 10.
    nota.fieldByName("NUMERO_NFSE").setValue((QStringLiteral("0") + extrai_valor_tag_nfse(QStringLiteral("numero_nfse")).trimmed()).toInt());
    nota.fieldByName("URL_NFSE").setAsString(extrai_valor_tag_nfse(QStringLiteral("link_nfse")).trimmed());
    // This column keeps the verification code; consulta_nfse reads it back for its query file.
    nota.fieldByName("NUMERO_RECIBO_NFE")
        .setAsString(extrai_valor_tag_nfse(QStringLiteral("cod_verificador_autenticidade")));
    nota.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE")
        .setAsString(QStringLiteral("NFSE_") + QString::number(numero) + QStringLiteral(".xml"));
    nota.post();
    mostra_mensagem(QStringLiteral("A NF-e de serviço foi autorizada com sucesso!"));
    return true;
}

// Saves the service's reply as a local page, opens it and returns its path. An empty return means
// that it stopped before the page was written.
QString consulta_nfse(db::ClientDataSet& nota) {
    const int empresa = nota.fieldByName("EMPRESA").asInteger();
    const int numero = nota.fieldByName("NUMERO").asInteger();
    if (!cria_pastas_nfse(empresa)) {
        return {};
    }
    const QString arquivo = arquivo_nfse(empresa, numero, QStringLiteral("_cons"));
    grava_xml_iso(xml_consulta(nota.fieldByName("NUMERO_RECIBO_NFE").asString()), arquivo);
    const Conta conta = conta_empresa();
    if (!confere_conta(conta, arquivo)) {
        return {};
    }
    const QString endereco = coluna_empresa("ENDERECO_CONSULTA_NFSE");
    try {
        posta(endereco, conta, {});
    } catch (const FalhaPost& e) {
        mostra_falha_post(e);
        return {};
    }
    const QString pasta = diretorio_programa + QStringLiteral("/Temp");
    QDir().mkpath(pasta);
    const QString retorno = pasta + QStringLiteral("/Retorno_NFSE.html");
    // Removed first, then tested: if the old page cannot be deleted, say because another program
    // holds it, the query stops instead of showing an earlier reply.
    QFile::remove(retorno);
    if (QFile::exists(retorno)) {
        mostra_mensagem(QStringLiteral("Impossível criar o arquivo de retorno. Verifique..."));
        return {};
    }
    // The page's links are relative to the service: made absolute so they work from the file.
    const QUrl url(endereco);
    const QString servidor = url.scheme() + QStringLiteral("://") + url.authority();
    QString pagina = resposta_nfse;
    pagina.replace(QRegularExpression(QStringLiteral("(/datacenter)"), QRegularExpression::CaseInsensitiveOption),
                   servidor + QStringLiteral("\\1"));
    QFile f(retorno);
    if (f.open(QIODevice::WriteOnly)) {
        // The encoding must match the one received: é is one byte in Latin-1 and two in UTF-8, so
        // a mismatch with the page's markup would garble accents.
        f.write(resposta_utf8 ? pagina.toUtf8() : pagina.toLatin1());
        f.close();
    }
    abre_arquivo_anexo(retorno);
    return retorno;
}

// Cancels at the service first and in nota afterwards. The cancellation file must already exist;
// confere_conta reports its absence before anything is sent.
bool cancela_nfse(db::ClientDataSet& nota, const QString& motivo, const std::function<void()>& exclui_cheques) {
    const int empresa = nota.fieldByName("EMPRESA").asInteger();
    const int numero = nota.fieldByName("NUMERO").asInteger();
    const QString arquivo = arquivo_nfse(empresa, numero, QStringLiteral("_cancelamento"));
    const Conta conta = conta_empresa();
    if (!confere_conta(conta, arquivo)) {
        return false;
    }
    inicia_barra_progresso(0, QStringLiteral("Cancelando a Nota Fiscal. Aguarde..."), true);
    // A named object, alive until the function returns, so it spans the failure exits, which do
    // not call finaliza_barra_progresso themselves.
    const FimBarraProgresso fecha;
    try {
        posta(coluna_empresa("ENDERECO_UPLOAD_NFSE"), conta, arquivo);
    } catch (const FalhaPost& e) {
        mostra_falha_post(e);
        return false;
    }
    const QString codigo = extrai_valor_tag_nfse(QStringLiteral("codigo"));
    if (codigo != kSucessoNfse) {
        mostra_mensagem(QStringLiteral("Erro ao cancelar a NFS-e. Verifique...") + QStringLiteral("\r") + codigo);
        return false;
    }
    // The service has already accepted the cancellation by now, so a false return from this block
    // means that the local part failed, not that the invoice is still valid there.
    try {
        nota.edit();
        nota.fieldByName("STATUS").setAsString(QStringLiteral("NFSE Cancelada"));
        nota.fieldByName("MOTIVO_CANCELAMENTO").setAsString(remove_acentos(motivo));
        nota.fieldByName("PROTOCOLO_CANCELAMENTO_NFE").setAsString(QString());
        nota.fieldByName("SITUACAO_DOCUMENTO_FISCAL").setValue(2);
        nota.post();
        // Runs after the row is posted and only if a function was given; an exception from it
        // reaches the handler below.
        if (exclui_cheques) {
            exclui_cheques();
        }
    } catch (const std::exception& e) {
        // A row still open for edit is put back as it was. When exclui_cheques raised the error,
        // the row is already posted and in Browse, so its cancelled status stays.
        if (nota.state() != db::ClientDataSet::State::Browse) {
            nota.cancel();
        }
        mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas ao Cancelar a Nota Fiscal Nº ") +
                        QString::number(numero) + QStringLiteral(". Verifique...\r\rMotivo..: ") +
                        QString::fromUtf8(e.what()));
        return false;
    }
    finaliza_barra_progresso();
    mostra_mensagem(QStringLiteral("Nota Fiscal cancelada com sucesso!"));
    return true;
}

}  // namespace zx
