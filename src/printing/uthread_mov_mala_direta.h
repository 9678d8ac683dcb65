#pragma once
// The mass-mail sender: the system's one background thread of its own. It works on a
// database attachment and an SMTP client of its own; what it needs of the company and user
// rows is read on the interface thread when it is made and handed over.

#include "app/envio_mala_direta.h"
#include "platform/db/connection.h"
#include "platform/net/mime_message.h"
#include "platform/net/smtp_client.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

namespace zx::printing {

struct DadosMalaDireta {
    db::ConnectionParams banco;
    int empresa = 0;
    int numero = 0;
    net::SmtpAccount conta;
    QString nome_empresa;   // the sender's name
    QString email_usuario;  // the sender's address: the logged user's
};

// The company's and user's rows of the login as the sender needs them (interface thread).
DadosMalaDireta le_dados_mala_direta(int numero);

class TWMinhaThread : public QThread, public EnvioMalaDireta {
public:
    // Made running (em_execucao already set); not freed when it ends.
    explicit TWMinhaThread(DadosMalaDireta dados);
    ~TWMinhaThread() override;

    bool em_execucao() const override { return em_execucao_; }
    int enviados() const override { return enviados_; }
    int enviados_com_sucesso() const override { return sucesso_; }
    int com_endereco() const override { return com_endereco_; }
    void aguarda() override { wait(); }
    // The run reached its end (every line tried) and marked the mass mail "Enviado".
    bool concluido() const { return concluido_; }
    QString falha() const override { return falha_; }

protected:
    void run() override;  // Execute

private:
    struct Linha;
    // `anexo`: the file every message carries, read once for the run.
    bool envia_destinatario(db::Connection& banco, net::SmtpClient& smtp, const Linha& linha,
                            const net::MimeAttachment* anexo);

    DadosMalaDireta dados_;
    std::atomic<bool> em_execucao_{true};
    std::atomic<int> enviados_{0};
    std::atomic<int> sucesso_{0};
    std::atomic<int> com_endereco_{0};
    std::atomic<bool> concluido_{false};
    QString falha_;  // written before em_execucao_ clears, read after the run
};

// Makes the main window's starter reach this sender.
void registra_envio_mala_direta();

}  // namespace zx::printing
