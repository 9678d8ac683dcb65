/*
 * Puts two kinds of control groups on the settings pages and keeps their state labels current. A
 * service group works on the operating system: its buttons start or stop the service through the
 * service manager, or run the service's own program to install or remove it, and the state is then
 * read again. A controller group works by mail: a click inserts a request row, and poll() later
 * collects the answer rows, writes them to the labels and deletes them. State reading and polling
 * begin when paginaMostrada() is told that a services page is in front. The label and button texts
 * are also the stored state: later clicks decide what to do by reading them.
 */
#include "admin/configuracoes/servicos_configuracoes.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/os/service_manager.h"
#include "platform/ui/janela.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace zx::admin {

// The text of `estado` is the last known state of the part. enviaParte(), poll() and
// resumeEstado() compare it with fixed Portuguese texts, so a changed wording in the answers
// changes what the buttons send.
struct PaginasServicos::Parte {
    QLabel* estado = nullptr;
    QPushButton* iniciar = nullptr;
};

// Named, not anonymous: PaginasServicos::Servico (declared in the header) holds one.
namespace servicos_detalhe {

// `radical` begins both the service name and the program's file name, `pasta` is the program's
// folder, and `controle` ends the object names of the widgets. `instalar` and `desinstalar`
// complete the confirmation questions; a null `desinstalar` makes para() use the `instalar` text.
struct DefinicaoServico {
    const char* radical;
    const char* pasta;
    const char* controle;
    const char* pagina;
    const char* instalar;
    const char* desinstalar;
};

// In the order the page visits them; the last one lives on the NOTFIS page.
const DefinicaoServico kServicos[] = {
    {"zentorix_controlador_", "Controlador", "controlador", "tscontrolador", "Controlador dos Serviços", nullptr},
    {"zentorix_gerenciamento_", "Gerenciamento", "gerenciamento", "tsenvio_ftp",
     "Serviço de Envio dos Arquivos XML para o FTP", nullptr},
    {"zentorix_pedidos_produtos_", "Pedidos_Produtos", "pedidos_produtos", "tsgerenciamento_pedidos_produtos",
     "Serviço de Controle dos Pedidos/Produtos", nullptr},
    {"zentorix_xml_entrada_", "XML_Entrada", "xml_entrada", "tsemail_xml", "Serviço de Importação dos Arquivos XML",
     nullptr},
    {"zentorix_integracao_api_fornecedor_", "Integracao_Api_Fornecedor", "integracao_api_fornecedor",
     "tsintegracao_api_fornecedor", "Serviço de Integração da API", nullptr},
    {"zentorix_integracao_representacao_", "Integracao_Representacao", "pedidos_representacao",
     "tsintegracao_pedidos_representacao", "Serviço de Integração dos Pedidos com o sistema de Representação",
     "Serviço de Integração com o sistema de Representação"},
    {"zentorix_notfis_", "NOTFIS", "notfis", "tsemail_notfis", "Serviço de Importação dos Arquivos NOTFIS", nullptr},
};
// The position of the NOTFIS entry in kServicos, which paginaMostrada() uses to tell the two pages
// apart. It must follow any reordering of that table. Position 0 is special as well: it has its
// own label name and its own buttons in the error state.
constexpr int kNotfis = 6;

struct DefinicaoParte {
    const char* parte;
    const char* controle;
    const char* titulo;
    const char* rotulo;
    bool visivel;
};

// A part with `visivel` false still gets its group and its entry in partes_. Its answers are
// therefore recognised and removed by poll() like those of the visible parts.
const DefinicaoParte kPartes[] = {
    {"FTP", "ftp", " Integração FTP ", "lblcontrolador_ftp_status", false},
    {"API", "api", " Integração API Fornecedor ", "lblcontrolador_api_status", true},
    {"MYSQL", "mysql", " Integração MYSQL ", "lblcontrolador_mysql_status", false},
    {"EMAIL", "email", " Gerenciamento de Email ", "lblcontrolador_email_status", true},
    {"REPRESENTACAO", "representacao", " Integração Representação ", "lblconrolador_representacao_status", true},
};
// The parts " Todos " speaks for, in its order.
const char* const kPartesTodos[] = {"API", "EMAIL", "REPRESENTACAO"};

// Exactly 11 characters long, which is the length enviaParte() cuts from a label before comparing.
// A different text here needs that number changed too.
const QString kEmExecucao = QStringLiteral("Em Execução");

// Without autoDefault off, Enter pressed in a field of a dialog could click one of these buttons
// and start or stop a service by accident.
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

}  // namespace servicos_detalhe

using namespace servicos_detalhe;

// `d` refers to an entry of the static table kServicos, so it outlives the object. `lido` turns
// true at the first state reading and keeps paginaMostrada() from asking the service manager again
// on later visits.
struct PaginasServicos::Servico {
    const DefinicaoServico& d;
    QGroupBox* grupo = nullptr;
    QLabel* estado = nullptr;
    QPushButton* iniciar = nullptr;
    QPushButton* parar = nullptr;
    bool lido = false;
};

QString nome_servico(const QString& radical, int empresa) {
    return radical + completa_zeros_esquerda(QString::number(empresa), 3);
}

// Folder "NOTFIS", radical "zentorix_notfis_" and company 7 give
// "/Gerenciamento/Empresa_007/NOTFIS/zentorix_notfis_007" below diretorio_servidor. cleanPath()
// removes the doubled slash that a server folder ending in one would leave.
QString executavel_servico(const QString& pasta, const QString& radical, int empresa) {
    const QString sufixo = completa_zeros_esquerda(QString::number(empresa), 3);
    return QDir::cleanPath(diretorio_servidor + QStringLiteral("/Gerenciamento/Empresa_") + sufixo + QLatin1Char('/') +
                           pasta + QLatin1Char('/') + radical + sufixo);
}

// `coluna` is used during construction alone, while `intervalo` is kept and asked again at each
// poll, so a changed interval counts without reopening the window. The factory is also looked at
// just here: a fake has to be set before the window is built.
PaginasServicos::PaginasServicos(QWidget* janela, const std::function<QBoxLayout*(const QString&)>& coluna,
                                 std::function<int()> intervalo)
    : QObject(janela), janela_(janela), intervalo_(std::move(intervalo)) {
    gerenciador_ = fabrica_gerenciador_servicos ? fabrica_gerenciador_servicos()
                                                : std::make_unique<os::SystemdServiceManager>(tempo_limite_servico_ms);
    for (int i = 0; i < static_cast<int>(std::size(kServicos)); ++i) {
        const DefinicaoServico& d = kServicos[i];
        auto s = std::make_unique<Servico>(Servico{d});
        const QString c = QString::fromLatin1(d.controle);
        s->grupo = new QGroupBox(QStringLiteral(" Status do Serviço "));
        s->grupo->setObjectName(QStringLiteral("gbservico_") + c);
        auto* l = new QHBoxLayout(s->grupo);
        s->estado = new QLabel(QStringLiteral("status"), s->grupo);
        // The first service's label breaks the naming pattern: "lblservico_controlador_status"
        // against, for example, "lblstatus_servico_xml_entrada". Code that finds the labels by
        // name has to know both forms.
        s->estado->setObjectName(i == 0 ? QStringLiteral("lblservico_controlador_status")
                                        : QStringLiteral("lblstatus_servico_") + c);
        s->iniciar = botao(s->grupo, QStringLiteral("btnservico_") + c + QStringLiteral("_iniciar"),
                           QStringLiteral("Iniciar"));
        auto* status = botao(s->grupo, QStringLiteral("btnservico_") + c + QStringLiteral("_status"),
                             QStringLiteral("Status"));
        s->parar = botao(s->grupo, QStringLiteral("btnservico_") + c + QStringLiteral("_parar"), QStringLiteral("Parar"));
        l->addWidget(s->estado, 1);
        l->addWidget(s->iniciar);
        l->addWidget(status);
        l->addWidget(s->parar);
        // Position 0 puts the group above what the page's layout already holds. A null layout
        // means the window has no such page, and the group is then not placed.
        if (QBoxLayout* destino = coluna(QString::fromLatin1(d.pagina))) {
            destino->insertWidget(0, s->grupo);
        }
        // The handlers capture the index and look the service up in servicos_ when clicked. The
        // local `s` can't be captured, because it is moved into the map at the end of this turn of
        // the loop.
        connect(s->iniciar, &QPushButton::clicked, this, [this, i] { ui::Janela::executa([this, i] { inicia(i); }); });
        connect(status, &QPushButton::clicked, this, [this, i] { ui::Janela::executa([this, i] { atualizaEstado(i); }); });
        connect(s->parar, &QPushButton::clicked, this, [this, i] { ui::Janela::executa([this, i] { para(i); }); });
        servicos_[i] = std::move(s);
    }

    // The controller page: one group per part and " Todos ".
    QBoxLayout* controlador = coluna(QStringLiteral("tscontrolador"));
    // Builds one controller group with its four buttons and returns the state label and the
    // "Iniciar" button, the two widgets whose text changes later. The action name is both the end
    // of the button's object name and the word passed to `envio`.
    const auto grupo = [&](const QString& controle, const QString& titulo, const QString& rotulo,
                           const std::function<void(const QString& acao)>& envio) {
        auto* g = new QGroupBox(titulo);
        g->setObjectName(QStringLiteral("gb") + controle);
        auto* l = new QHBoxLayout(g);
        auto* estado = new QLabel(QStringLiteral("status"), g);
        estado->setObjectName(rotulo);
        l->addWidget(estado, 1);
        QPushButton* iniciar = nullptr;
        for (const char* acao : {"status", "iniciar", "parar", "atualizar"}) {
            const QString a = QString::fromLatin1(acao);
            auto* b = botao(g, QStringLiteral("btncontrolador_") + controle + QLatin1Char('_') + a,
                            a == QLatin1String("status") ? QStringLiteral("Status") : a.left(1).toUpper() + a.mid(1));
            l->addWidget(b);
            if (a == QLatin1String("atualizar")) {
                b->setEnabled(false);
            }
            if (a == QLatin1String("iniciar")) {
                iniciar = b;
            }
            // `envio` is copied into the connection because the parameter is a reference that ends
            // with this call, while the click comes much later.
            connect(b, &QPushButton::clicked, this, [envio, a] { ui::Janela::executa([&envio, a] { envio(a); }); });
        }
        if (controlador) {
            controlador->addWidget(g);
        }
        return std::make_pair(estado, iniciar);
    };
    for (const DefinicaoParte& p : kPartes) {
        const QString parte = QString::fromLatin1(p.parte);
        auto [estado, iniciar] =
            grupo(QString::fromLatin1(p.controle), QString::fromUtf8(p.titulo),
                  QString::fromLatin1(p.rotulo),
                  [this, parte](const QString& acao) { enviaParte(parte, acao); });
        // The label's parent is the group box, so hiding and disabling that one widget covers the
        // label and its four buttons.
        if (!p.visivel) {
            estado->parentWidget()->setVisible(false);
            estado->parentWidget()->setEnabled(false);
        }
        auto parteDados = std::make_unique<Parte>();
        parteDados->estado = estado;
        parteDados->iniciar = iniciar;
        partes_[parte] = std::move(parteDados);
    }
    // Going through enviaParte() lets each integration be judged by its own label. With API
    // running and EMAIL stopped, one click on "iniciar" sends "Reiniciar" for the first and
    // "Iniciar" for the second.
    auto [todos, iniciarTodos] =
        grupo(QStringLiteral("todos"), QStringLiteral(" Todos "),
              QStringLiteral("lblcontrolador_todos_status"), [this](const QString& acao) {
                  // The same request of each integration, in order; the first that
                  // fails ends the click, so those after it get none.
                  for (const char* p : kPartesTodos) {
                      enviaParte(QString::fromLatin1(p), acao);
                  }
              });
    lbltodos_ = todos;
    btntodos_iniciar_ = iniciarTodos;
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_Controlador"));
    // One second is just the delay before the first poll after a page is shown; poll() then
    // replaces it with the window's interval.
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { ui::Janela::executa([this] { poll(); }); });
}

// Defined here and not in the header, where Servico, Parte and ServiceManager are incomplete types
// that unique_ptr could not delete.
PaginasServicos::~PaginasServicos() = default;

void PaginasServicos::paginaMostrada(const QString& pagina) {
    const bool notfis = pagina == QLatin1String("tsservicos");
    // Only the two services pages read states and poll; every other page of the window is shown too.
    if (!notfis && pagina != QLatin1String("tsservicos_zentorix")) {
        return;
    }
    for (auto& [i, s] : servicos_) {
        // Lets through the services of the page in front: on "tsservicos" the comparison passes
        // index 6 alone, on "tsservicos_zentorix" indexes 0 to 5.
        if ((i == kNotfis) != notfis) {
            continue;
        }
        // A service whose program is not on disk for this company keeps its group hidden. The disk
        // is checked at each visit, so a program copied there later appears when the page is shown
        // again.
        const bool existe = QFileInfo::exists(executavel_servico(QString::fromLatin1(s->d.pasta),
                                                                 QString::fromLatin1(s->d.radical), empresa_atual));
        s->grupo->setVisible(existe);
        if (existe && !s->lido) {
            atualizaEstado(i);
        }
    }
    if (!notfis) {
        // If poll() left the interval at 0, this start fires once as soon as the event loop is
        // free, and poll() stops the timer again. Showing the page thus gives one reading even
        // with polling switched off.
        timer_->start();
    }
}

// Turns the service manager's answer into a label, two captions and two enabled flags. inicia()
// and para() read those captions to choose between starting and installing, or stopping and
// removing, so the captions must match their comparisons. An unknown index throws from at().
void PaginasServicos::atualizaEstado(int servico) {
    Servico& s = *servicos_.at(servico);
    s.lido = true;
    using E = os::ServiceState;
    const E estado = gerenciador_->state(nome_servico(QString::fromLatin1(s.d.radical), empresa_atual));
    QString rotulo, iniciar, parar;
    bool podeIniciar = true, podeParar = true;
    switch (estado) {
        case E::Unknown: rotulo = QStringLiteral("Serviço Não Instalado"), iniciar = QStringLiteral("Instalar"),
                         parar = QStringLiteral("Parar"), podeParar = false; break;
        // Removal is offered for a stopped service, whereas a running or paused one offers "Parar"
        // on the same button. A running service therefore has to be stopped before it can be
        // uninstalled.
        case E::Stopped: rotulo = QStringLiteral("Serviço Parado"), iniciar = QStringLiteral("Iniciar"),
                         parar = QStringLiteral("Desinstalar"); break;
        case E::Running: rotulo = QStringLiteral("Serviço Em Execução"), iniciar = QStringLiteral("Iniciar"),
                         parar = QStringLiteral("Parar"), podeIniciar = false; break;
        case E::Paused: rotulo = QStringLiteral("Serviço Pausado"), iniciar = QStringLiteral("Iniciar"),
                        parar = QStringLiteral("Parar"); break;
        default:
            rotulo = QStringLiteral("Erro ao Carregar Status do Serviço"), iniciar = QStringLiteral("Instalar"),
            parar = QStringLiteral("Desinstalar");
            // When the state can't be read, the controller (index 0) gets both buttons disabled,
            // while the other services may still be installed or removed.
            podeIniciar = podeParar = servico != 0;
            break;
    }
    s.estado->setText(rotulo);
    s.iniciar->setText(iniciar);
    s.iniciar->setEnabled(podeIniciar);
    s.parar->setText(parar);
    s.parar->setEnabled(podeParar);
}

// Blocks until the program ends or the time runs out, with separate limits for starting and
// finishing. True means that it ended in time; the exit code is not looked at. The callers ignore
// the result and read the service's state instead.
bool PaginasServicos::executa(const QString& programa, const QString& argumento) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programa, {argumento});
    if (!p.waitForStarted(tempo_limite_servico_ms)) {
        return false;
    }
    if (!p.waitForFinished(tempo_limite_servico_ms)) {
        // A program that never ends must not freeze the window: it is cut and the state read.
        p.kill();
        // kill() doesn't wait for the process to end. Up to five seconds are given here so that it
        // is normally gone before the caller reads the state.
        p.waitForFinished(5000);
        mostra_mensagem(QStringLiteral("O comando \"%1 %2\" não terminou no tempo limite e foi interrompido. Verifique...")
                            .arg(QFileInfo(programa).fileName(), argumento));
        return false;
    }
    return true;
}

void PaginasServicos::inicia(int servico) {
    Servico& s = *servicos_.at(servico);
    const QString nome = nome_servico(QString::fromLatin1(s.d.radical), empresa_atual);
    // The caption set by the last atualizaEstado() decides. Whatever happens next, even a refused
    // confirmation or a failed start, the state is read again so the caption follows the real
    // service.
    if (s.iniciar->text() != QLatin1String("Instalar")) {
        gerenciador_->start(nome);
    } else if (mostra_confirmacao(QStringLiteral("Desejas instalar o ") + QString::fromUtf8(s.d.instalar) +
                                  QLatin1Char('?'))) {
        executa(executavel_servico(QString::fromLatin1(s.d.pasta), QString::fromLatin1(s.d.radical), empresa_atual),
                QStringLiteral("/install"));
    }
    atualizaEstado(servico);
}

void PaginasServicos::para(int servico) {
    Servico& s = *servicos_.at(servico);
    const QString nome = nome_servico(QString::fromLatin1(s.d.radical), empresa_atual);
    if (s.parar->text() != QLatin1String("Desinstalar")) {
        gerenciador_->stop(nome);
    } else if (mostra_confirmacao(QStringLiteral("Desejas desinstalar o ") +
                                  QString::fromUtf8(s.d.desinstalar ? s.d.desinstalar : s.d.instalar) + QLatin1Char('?'))) {
        executa(executavel_servico(QString::fromLatin1(s.d.pasta), QString::fromLatin1(s.d.radical), empresa_atual),
                QStringLiteral("/uninstall"));
    }
    atualizaEstado(servico);
}

// Translates a button's name into the word the controller expects. For "iniciar" the first 11
// characters of the label count, so "Em Execução - Atualizado" sends "Reiniciar" and "Parado"
// sends "Iniciar". A name that is none of the three tested ones sends "Atualizar".
void PaginasServicos::enviaParte(const QString& parte, const QString& botao) {
    if (botao == QLatin1String("iniciar")) {
        envia(parte, partes_.at(parte)->estado->text().left(11) == kEmExecucao
                         ? QStringLiteral("Reiniciar")
                         : QStringLiteral("Iniciar"));
    } else {
        envia(parte, botao == QLatin1String("status")  ? QStringLiteral("Status")
                     : botao == QLatin1String("parar") ? QStringLiteral("Parar")
                                                       : QStringLiteral("Atualizar"));
    }
}

// Leaves the request in the table and returns without waiting. The label stays as it is until
// poll() finds an answer for the same part.
void PaginasServicos::envia(const QString& parte, const QString& acao) {
    // The database numbers each request; 1 stands for "the next one".
    db::Statement st(dm->Firebird,
                     "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2) "
                     "VALUES (:EMPRESA, 1, 'CONTROLE_SERVICO', :REQUISICAO, :REQUISICAO_2)");
    st.param("EMPRESA") = empresa_atual;
    st.param("REQUISICAO") = parte;
    st.param("REQUISICAO_2") = acao;
    st.execute();
}

// One round of reading answers. The timer is stopped first and started last, so a slow round can't
// overlap the next. The interval is converted from seconds: 5 gives 5000 ms, and a negative or
// missing value gives 0, which ends polling after this round.
void PaginasServicos::poll() {
    timer_->stop();
    timer_->setInterval(std::max(0, intervalo_ ? intervalo_() : 0) * 1000);
    // The answers are gathered and the query closed before rows of the same table are deleted, so
    // no delete runs under an open cursor. Each entry holds the row number, then the part and its
    // state text.
    std::vector<std::pair<int, std::pair<QString, QString>>> respostas;
    {
        db::Statement st(dm->Firebird,
                         "SELECT NUMERO, TIPO_REQUISICAO, REQUISICAO, REQUISICAO_2 FROM MOV_REQUISICAO_SERVICO "
                         "WHERE EMPRESA = :EMPRESA AND TIPO_REQUISICAO = :TIPO ORDER BY NUMERO");
        st.param("EMPRESA") = empresa_atual;
        st.param("TIPO") = QStringLiteral("CONTROLE_SERVICO_RETORNO");
        st.execute();
        while (st.next()) {
            respostas.push_back({st.field(0).asInteger(), {st.field(2).asString(), st.field(3).asString()}});
        }
        st.close();
    }
    for (const auto& [numero, resposta] : respostas) {
        const auto it = partes_.find(resposta.first);
        if (it == partes_.end()) {
            continue;  // another part's answer stays for its reader
        }
        // The rows come in number order, so with several answers for one part the newest text is
        // the one that stays. The row is deleted after its text was taken; left there, it would be
        // read again at each poll.
        it->second->estado->setText(resposta.second);
        db::Statement apaga(dm->Firebird, "DELETE FROM MOV_REQUISICAO_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
        apaga.param("EMPRESA") = empresa_atual;
        apaga.param("NUMERO") = numero;
        apaga.execute();
    }
    // Must come before the caption below, which is chosen from the summary this call writes.
    resumeEstado();
    btntodos_iniciar_->setText(lbltodos_->text() == kEmExecucao ? QStringLiteral("Reiniciar") : QStringLiteral("Iniciar"));
    for (const char* p : kPartesTodos) {
        Parte& parte = *partes_.at(QString::fromLatin1(p));
        parte.iniciar->setText(parte.estado->text() == kEmExecucao ? QStringLiteral("Reiniciar") : QStringLiteral("Iniciar"));
    }
    if (timer_->interval() > 0) {
        timer_->start();
    }
}

void PaginasServicos::resumeEstado() {
    bool executando = false, parado = false, verificar = false;
    for (const char* p : kPartesTodos) {
        const QString t = partes_.at(QString::fromLatin1(p))->estado->text();
        if (t == kEmExecucao || t == QStringLiteral("Em Execução - Atualizado")) {
            executando = true;
        } else if (t == QLatin1String("Parado") || t == QLatin1String("Pausado")) {
            parado = true;
        } else {
            verificar = true;
        }
    }
    QString r;
    if (executando) {
        r = kEmExecucao;
    }
    if (parado) {
        r = r.trimmed().isEmpty() ? QStringLiteral("Parado") : r + QStringLiteral(" - Parcial");
    }
    if (verificar) {
        r = r.trimmed().isEmpty() ? QStringLiteral("Verifique") : r + QStringLiteral(" - Verifique");
    }
    lbltodos_->setText(r);
}

}  // namespace zx::admin
