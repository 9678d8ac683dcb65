#pragma once
// The companion services of the company in use, on the settings window's service pages: each
// one's state, installation, start and stop, and the requests sent to their controller through
// the mailbox table MOV_REQUISICAO_SERVICO with the poll of its answers.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace zx::os {
class ServiceManager;
}

namespace zx::admin {

// The service manager the window uses (systemd when unset; tests hand a fake).
inline std::function<std::unique_ptr<os::ServiceManager>()> fabrica_gerenciador_servicos;
// How long an install, remove, start or stop may take before the window stops waiting.
inline int tempo_limite_servico_ms = 60000;

// "zentorix_xml_entrada_" and company 7 give "zentorix_xml_entrada_007".
QString nome_servico(const QString& radical, int empresa);
// The service's program under the server folder.
QString executavel_servico(const QString& pasta, const QString& radical, int empresa);

class PaginasServicos : public QObject {

public:
    // `coluna` gives the layout of a page by its object name; `intervalo` the poll interval in
    // seconds as the window holds it.
    PaginasServicos(QWidget* janela, const std::function<QBoxLayout*(const QString&)>& coluna,
                    std::function<int()> intervalo);
    ~PaginasServicos() override;

    // A services page came to the front.
    void paginaMostrada(const QString& pagina);
    void atualizaEstado(int servico);
    void poll();
    void envia(const QString& parte, const QString& acao);
    // What an integration's button ("status", "iniciar", "parar", "atualizar") sends for it.
    void enviaParte(const QString& parte, const QString& botao);

private:
    struct Servico;
    struct Parte;
    void inicia(int servico);
    void para(int servico);
    bool executa(const QString& programa, const QString& argumento);
    void resumeEstado();

    QWidget* janela_;
    std::unique_ptr<os::ServiceManager> gerenciador_;
    std::function<int()> intervalo_;
    std::map<int, std::unique_ptr<Servico>> servicos_;
    std::map<QString, std::unique_ptr<Parte>> partes_;
    QLabel* lbltodos_ = nullptr;
    QPushButton* btntodos_iniciar_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace zx::admin
