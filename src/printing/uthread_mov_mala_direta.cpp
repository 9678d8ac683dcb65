#include "printing/uthread_mov_mala_direta.h"

#include "app/udm.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/mime_message.h"
#include "printing/anexo_mala_direta.h"
#include "registrations/sistema/parametro_sistema.h"

#include <optional>
#include <vector>

namespace zx::printing {

struct TWMinhaThread::Linha {
    int seq = 0;
    QString email;
    QString assunto;
    QString corpo;
    QString anexo;
};

DadosMalaDireta le_dados_mala_direta(int numero) {
    DadosMalaDireta d;
    d.banco = dm->Firebird.params();
    d.empresa = empresa_atual;
    d.numero = numero;
    auto& e = dm->qryempresa;
    const auto texto = [&e](const char* campo) { return e.fieldByName(campo).asString().trimmed(); };
    d.nome_empresa = texto("NOME");
    d.conta.host = texto("EMAIL_SERVIDOR_SAIDA").toStdString();
    d.conta.port = e.fieldByName("EMAIL_PORTA_SAIDA").asInteger();
    d.conta.user = texto("EMAIL_NOME_USUARIO").toStdString();
    d.conta.password = sistema::le_senha_guardada(e.fieldByName("EMAIL_SENHA").asString()).toStdString();
    d.conta.authenticate = texto("EMAIL_REQUER_AUTENTICACAO") == QLatin1String("2");
    // The company's settings have no choice of encryption: STARTTLS whenever offered, and the
    // login only over it. A server without TLS (or that stripped it) gets neither the password
    // nor, when the settings ask for a login, the mail; one that offers no login gets no mail
    // from settings that ask for one.
    d.conta.tlsIfOffered = true;
    d.conta.loginInClear = false;
    d.conta.acceptNoLogin = false;
    d.conta.caFile = arquivo_ca_email.toStdString();
    d.conta.connectTimeoutMs = tempo_conexao_smtp_ms;
    d.conta.readTimeoutMs = tempo_leitura_smtp_ms;
    d.email_usuario = dm->qryusuario_sistema.fieldByName("EMAIL").asString().trimmed();
    return d;
}

TWMinhaThread::TWMinhaThread(DadosMalaDireta dados) : dados_(std::move(dados)) {
    start();
}

TWMinhaThread::~TWMinhaThread() {
    wait();
}

void TWMinhaThread::run() {
    enviados_ = 0;
    try {
        db::Connection banco(dados_.banco);
        banco.connect();
        std::vector<Linha> linhas;
        {
            db::Statement st(banco, R"sql(SELECT M.ARQUIVO_ANEXO, CL.EMAIL EMAIL_CLIENTE, M.ASSUNTO,
                M.TEXTO_CORPO_EMAIL, I.SEQ
                FROM MOV_MALA_DIRETA M
                LEFT OUTER JOIN MOV_IT_MALA_DIRETA I ON (I.EMPRESA = M.EMPRESA AND I.NUMERO = M.NUMERO)
                LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = I.CLIENTE)
                WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO AND CL.EMAIL IS NOT NULL
                AND SUBSTRING(CL.EMAIL FROM 1 FOR 1) <> '' ORDER BY I.SEQ)sql");
            st.param("EMPRESA") = dados_.empresa;
            st.param("NUMERO") = dados_.numero;
            st.execute();
            while (st.next()) {
                Linha l;
                l.seq = st.fieldByName("SEQ").asInteger();
                l.email = st.fieldByName("EMAIL_CLIENTE").asString();
                l.assunto = st.fieldByName("ASSUNTO").asString();
                l.corpo = st.fieldByName("TEXTO_CORPO_EMAIL").asString();
                l.anexo = st.fieldByName("ARQUIVO_ANEXO").asString().trimmed();
                if (l.email.contains(QLatin1Char('@'))) {
                    linhas.push_back(std::move(l));
                }
            }
        }
        com_endereco_ = static_cast<int>(linhas.size());
        // One file goes with every message: refused, it is refused once, before anything goes,
        // and the run ends with the mass mail as it was and the reason for the main window.
        std::optional<net::MimeAttachment> anexo;
        if (!linhas.empty() && !linhas.front().anexo.isEmpty()) {
            net::MimeAttachment a;
            QString motivo;
            if (!le_anexo_mala_direta(linhas.front().anexo, a, &motivo)) {
                falha_ = QStringLiteral("A Mala Direta Nº %1 não foi enviada: nenhum e-mail saiu.\r\r").arg(dados_.numero) +
                         motivo;
                em_execucao_ = false;
                return;
            }
            anexo = std::move(a);
        }
        net::SmtpClient smtp(dados_.conta);
        // A server that cannot be reached ends the run: nothing was sent, the mass mail stays as it was.
        smtp.connect();
        bool conectado = true;
        for (const Linha& l : linhas) {
            if (!envia_destinatario(banco, smtp, l, anexo ? &*anexo : nullptr)) {
                smtp.disconnect();
                try {
                    smtp.connect();
                } catch (const std::exception&) {
                    conectado = false;
                    break;
                }
            }
        }
        if (conectado) {
            smtp.disconnect();
            db::Statement st(banco, "UPDATE MOV_MALA_DIRETA SET STATUS = :STATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
            st.param("STATUS") = QStringLiteral("Enviado");
            st.param("EMPRESA") = dados_.empresa;
            st.param("NUMERO") = dados_.numero;
            st.execute();
            concluido_ = true;
        }
    } catch (const std::exception&) {
        // The run ends; the main window tells how many went.
    }
    em_execucao_ = false;
}

bool TWMinhaThread::envia_destinatario(db::Connection& banco, net::SmtpClient& smtp, const Linha& l,
                                       const net::MimeAttachment* anexo) {
    try {
        net::MimeMessage m;
        m.fromName = dados_.nome_empresa.toStdString();
        m.fromAddress = dados_.email_usuario.toStdString();
        m.to = {l.email.trimmed().toStdString()};
        m.subject = l.assunto.toStdString();
        m.text = texto_latin1(l.corpo, false);
        if (anexo) {
            m.attachments.push_back(*anexo);
        }
        ++enviados_;
        smtp.send(m.fromAddress, m.to, net::buildMime(m));
        db::Statement st(banco, "UPDATE MOV_IT_MALA_DIRETA SET EMAIL_ENVIADO = 'Sim' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ");
        st.param("EMPRESA") = dados_.empresa;
        st.param("NUMERO") = dados_.numero;
        st.param("SEQ") = l.seq;
        st.execute();
        ++sucesso_;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void registra_envio_mala_direta() {
    fabrica_envio_mala_direta = [](int numero) -> std::unique_ptr<EnvioMalaDireta> {
        return std::make_unique<TWMinhaThread>(le_dados_mala_direta(numero));
    };
}

}  // namespace zx::printing
