#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QStatusBar;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace zx {

struct EntradaMenu;
class EnvioMalaDireta;
class PreparoConsultas;

// The main window: the menu tree, the side bars of shortcut buttons, the status bar with clock
// and banner, the favourites and reminders panels, the update-mode banner and the desktop
// shortcut buttons. Its first show runs the start-up checks and builds the menu.
class Tfrmmenu : public QMainWindow {
    Q_OBJECT

public:
    explicit Tfrmmenu(QWidget* parent = nullptr);
    ~Tfrmmenu() override;

    // Rebuilds which entries show (privileges, active modules) and the dependent panels.
    void monta_menu_privilegios();
    // Runs a menu entry's action by its name, as a click does.
    void executa_entrada(const QString& nome);

    QAction* acao(const QString& nome) const;       // a leaf or a top-level entry
    QToolButton* botao(const QString& nome) const;  // a side-bar button ("sbcad_produto")
    bool encerrado() const { return encerrado_; }
    // The texts of the workstation's last sessions being prepared (from the first show on).
    const PreparoConsultas* preparo_consultas() const { return preparo_consultas_.get(); }
    const QString& banner() const { return banner_; }
    void timer1Timer();
    void Timer3Timer();
    void timer_monta_menuTimer();
    void mnsairClick();
    // Ends the application the ordinary way (windows close, the message loop ends).
    void termina_aplicacao();
    // Holds the periodic queries on the main connection while another thread uses it.
    void suspende_consultas(bool suspende);

    // Starts sending the mass mail in the background (its lines counted by the caller) and
    // shows its progress; a second start while one runs is refused with a message.
    bool inicia_envio_mala_direta(int numero, int quantidade);
    void timerthreadTimer();
    QStatusBar* sbmala_direta() const { return sbmala_direta_; }
    QTimer* timerthread() const { return timerthread_; }
    EnvioMalaDireta* thread_mala_direta() const { return thread_mala_direta_.get(); }

    bool certificado_verificado = false;
    QString icones_montados;

    // How the program ends when asked to halt at once (the side-bar close button).
    static inline std::function<void()> termina_processo;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void cria_menu();
    void cria_barras();
    void cria_area_central();
    void FormShow();
    bool verifica_versao_firebird();
    bool verifica_udf();
    void abre_janela(const EntradaMenu& e, const QString& janela);
    void aplica_marcas(const EntradaMenu& e);
    void mnalterar_usuarioClick();
    void mnpapel_paredeClick();
    void mnconfiguracao_sistemaClick();
    void mnmodo_atualizacaoClick();
    void mnfrente_caixa_offlineClick();
    void mnfrente_caixa_onlineClick();
    void alterna_frente_caixa(bool off_line);
    void sbmov_ordem_servicoClick();
    void lblfavoritosClick();
    void monta_painel_favoritos();
    void monta_painel_lembretes();
    void alterna_painel_lembretes();
    void monta_icones_area_trabalho();
    void remove_icones_area_trabalho();
    void carrega_imagem_fundo_menu();
    void mostra_modo_atualizacao(bool ligado);
    bool entrada_disponivel(const EntradaMenu& e) const;

    std::map<QString, QAction*> acoes_;
    std::map<QString, const EntradaMenu*> entradas_;
    std::vector<QAction*> topo_;
    std::map<QString, QToolButton*> botoes_;
    std::map<QString, QString> botao_entrada_;  // side-bar button -> menu entry
    QToolBar* CoolBar1_ = nullptr;
    QToolBar* CoolBar2_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* lblmodo_atualizacao_ = nullptr;
    QLabel* lblmensagem_tef_operador_ = nullptr;
    QFrame* pnlfavoritos_ = nullptr;
    QFrame* pnlagendamento_ = nullptr;
    QTreeWidget* tviagendamento_ = nullptr;
    std::vector<QLabel*> paineis_;
    QTimer* timer1_ = nullptr;
    QTimer* Timer3_ = nullptr;
    QTimer* timer_monta_menu_ = nullptr;
    QStatusBar* sbmala_direta_ = nullptr;
    QLabel* painel_mala_direta_ = nullptr;
    QTimer* timerthread_ = nullptr;
    std::unique_ptr<EnvioMalaDireta> thread_mala_direta_;
    // Started by the first show after the login, written when the window goes.
    std::unique_ptr<PreparoConsultas> preparo_consultas_;
    std::vector<QTimer*> suspensos_;
    QString banner_;
    bool primeira_exibicao_feita_ = false;
    bool encerrado_ = false;
};

inline Tfrmmenu* frmmenu = nullptr;

// The two lines of a desktop shortcut's text (at most 48 characters, split at the first blank
// among characters 19 to 24, else after character 24).
QString quebra_texto_atalho(const QString& texto);

// Where the desktop shortcut buttons go over a background picture of that width (relative to
// the picture): lines of 170-pixel steps, each later line 5 pixels further right.
std::vector<QPoint> posicoes_icones_area_trabalho(int largura_figura, int quantidade);

// Where the reminders panel goes in the main window (window coordinates), from the window's
// size, the status bar's height and a side bar's width.
QPoint posicao_painel_lembretes(QSize janela, int altura_status, int largura_barra, QSize painel);

// The user's skin (APARENCIA_VISUAL_SISTEMA of the user row, the till's in point-of-sale
// mode), applied to the whole application.
void aplica_skin_usuario();
// The skin files the user may choose from, after reloading the login rows.
QStringList lista_arquivos_skin();

// The Firebird installation check of the first show: our own engine (3.x) passes; an older
// one passes only for a workstation without a fiscal printer reaching a server folder.
bool versao_firebird_aceita(const QString& versao, const QString& usa_impressora_fiscal,
                            const QString& diretorio_servidor);

}  // namespace zx
