// The backup window: the five folders that receive each run's files, the last good backup's
// date and time, and the run itself (see backup.h for what makes a backup count).

#include "admin/suporte/backup.h"
#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/conexao_banco.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace zx::admin {
namespace tela_backup {

const QString kCR = QStringLiteral("\r");

// "01" to "05": the folder's number in its field, its column and its messages.
QString numero_pasta(int i) {
    // The index counts from 0 and the text from 1, padded to two digits: 0 gives "01" and 4 gives
    // "05".
    return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// The result must be one of the columns named in the constructor's SELECT: index 2 gives
// DIRETORIO_BACKUP_03.
std::string coluna_pasta(int i) {
    return "DIRETORIO_BACKUP_" + numero_pasta(i).toStdString();
}
const QString kProblemas = QStringLiteral("O Sistema Encontrou Problemas ao Executar o Backup no(s) Diretório(s)..: ");

// The dataset outlives the controls bound to it (a base is destroyed last).
struct DadosBackup {
    DadosBackup() : provider_(dm->Firebird, "MOV_BACKUP") {}
    // Declared before the dataset, which keeps a pointer to it: members are destroyed in reverse
    // order, so the provider is still there when the dataset goes.
    db::Provider provider_;
    db::ClientDataSet cdsbackup_;
};

// The folders and the last backup's date live in a single row, NUMERO = 1, of MOV_BACKUP. The path
// fields edit that row through form_, and grava_registro_backup is what sends it to the database;
// closing the window drops the rest.
class Tfrmbackup : private DadosBackup, public ui::Janela {
public:
    explicit Tfrmbackup(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmbackup"));
        setWindowTitle(QStringLiteral("Cópia de Segurança - Banco de Dados"));
        titulo_tela_atual = windowTitle();
        provider_.setSql(
            "SELECT NUMERO, DATA, HORA, DIRETORIO_BACKUP_01, DIRETORIO_BACKUP_02, DIRETORIO_BACKUP_03, "
            "DIRETORIO_BACKUP_04, DIRETORIO_BACKUP_05 FROM MOV_BACKUP WHERE NUMERO = 1");
        provider_.setUpdateMode(db::Provider::UpdateMode::WhereKeyOnly);
        cdsbackup_.setProvider(&provider_);
        // Set before the append below can happen. It gives the new row the number the SELECT looks
        // for, so the next opening finds this row instead of making another.
        cdsbackup_.onNewRecord = [](db::ClientDataSet& ds) { ds.fieldByName("NUMERO").setValue(db::Value(1)); };
        registra_tratamento_erro(cdsbackup_, QStringLiteral("MOV_BACKUP"));
        cdsbackup_.open();
        // The settings row is made the first time: typing into a folder fills it.
        if (cdsbackup_.isEmpty()) {
            // This leaves the dataset in the Insert state, which editaRegistro and
            // grava_registro_backup both allow for. If the window closes without a save, done
            // cancels the row.
            cdsbackup_.append();
        }

        auto* Image1 = new QLabel(this);
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setStyleSheet(QStringLiteral("background-color: #1b3a5c;"));
        Image1->setMinimumHeight(90);
        auto* sobre = new QHBoxLayout(Image1);
        const auto rotulo = [this](const char* nome, const QString& texto) {
            auto* l = new QLabel(texto, this);
            l->setObjectName(QString::fromLatin1(nome));
            l->setStyleSheet(QStringLiteral("color: lime; font-weight: bold; font-style: italic;"));
            return l;
        };
        edtdata_ = rotulo("edtdata", {});
        edthora_ = rotulo("edthora", {});
        sobre->addWidget(rotulo("Label2", QStringLiteral("Último Backup :")));
        sobre->addWidget(edtdata_);
        sobre->addWidget(rotulo("Label1", QStringLiteral("às")));
        sobre->addWidget(edthora_);
        sobre->addStretch();

        auto* gb = new QGroupBox(QStringLiteral(" Diretório(s) de Destino no qual o Backup será Salvo "), this);
        gb->setObjectName(QStringLiteral("gbdiretorio_destino"));
        // Built before the loop, which hangs the five path fields on it and so binds them to the
        // dataset's columns.
        form_ = std::make_unique<ui::Formulario>(gb, cdsbackup_);
        for (int i = 0; i < 5; ++i) {
            const QString n = numero_pasta(i);
            const std::string campo = coluna_pasta(i);
            const std::string nome = "edtdiretorio_backup_" + n.toStdString();
            auto* linha = new QHBoxLayout;
            // The cast is not checked at run time: it holds as long as the field described here is
            // built as a QLineEdit. The text is limited to 150 characters.
            campos_[i] = static_cast<QLineEdit*>(form_->adiciona(
                ui::edit(nome.c_str(), QStringLiteral("Diretório ") + n, campo.c_str(), 420).maximo(150), linha));
            auto* procura = new QToolButton(gb);
            procura->setObjectName(QStringLiteral("sbdiretorio_backup_") + n);
            procura->setText(QStringLiteral("..."));
            procura->setFocusPolicy(Qt::NoFocus);
            linha->addWidget(procura, 0, Qt::AlignBottom);
            form_->layout()->addLayout(linha);
            // The index is captured by value because the loop variable is gone by the time the
            // button is clicked.
            connect(procura, &QToolButton::clicked, this, [this, i] { executa([this, i] { escolhePasta(i); }); });
        }
        auto* lgb = new QVBoxLayout(gb);
        lgb->addLayout(form_->layout());

        btniniciar_ = new QPushButton(QStringLiteral("Iniciar"), this);
        btniniciar_->setObjectName(QStringLiteral("btniniciar"));
        auto* btnrestaurar = new QPushButton(QStringLiteral("Restaurar..."), this);
        btnrestaurar->setObjectName(QStringLiteral("btnrestaurar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        for (auto* b : {btniniciar_, btnrestaurar, btnsair}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Image1);
        layout->addWidget(gb);
        layout->addLayout(botoes);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // Links each path field to the next, 0 to 1 up to 3 to 4; the last one leads to the start
        // button. The "..." buttons take no focus and stay out of the chain.
        for (int i = 0; i + 1 < 5; ++i) {
            setTabOrder(campos_[i], campos_[i + 1]);
        }
        setTabOrder(campos_[4], btniniciar_);
        setTabOrder(btniniciar_, btnrestaurar);
        setTabOrder(btnrestaurar, btnsair);

        connect(btniniciar_, &QPushButton::clicked, this, [this] { executa([this] { btniniciarClick(); }); });
        connect(btnrestaurar, &QPushButton::clicked, this, [this] { executa([this] { btnrestaurarClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, [this] { reject(); });
        mostraUltimoBackup();
    }

    // Hidden here, while form_ and the other members still exist. Left to QDialog's own
    // destructor, the window would be hidden after they were gone.
    ~Tfrmbackup() override { hide(); }

    // Accepting, rejecting and closing a dialog all come through here, so it is the one place that
    // needs to drop unsaved changes. Folders that btniniciarClick has already saved are not
    // affected.
    void done(int resultado) override {
        // What no run saved is dropped.
        cdsbackup_.cancel();
        // cancel ends the row being typed; rows posted to the dataset but not sent to the database
        // are still counted as changes and need this second step.
        if (cdsbackup_.changeCount() > 0) {
            cdsbackup_.cancelUpdates();
        }
        ui::Janela::done(resultado);
    }

private:
    // Leaves both labels blank when there is no row or when its date and time are null, as they
    // are before the first good backup. Runs when the window opens and again after a run has
    // stored a new date.
    void mostraUltimoBackup() {
        const bool tem = cdsbackup_.active() && !cdsbackup_.isEmpty();
        const QDate d = tem ? cdsbackup_.fieldByName("DATA").asDate() : QDate();
        const QTime t = tem ? cdsbackup_.fieldByName("HORA").value().asTime() : QTime();
        edtdata_->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        edthora_->setText(t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString());
    }

    // A newly appended row is in Insert and must stay there, so edit is called when the dataset is
    // in neither state.
    void editaRegistro() {
        if (cdsbackup_.state() != db::ClientDataSet::State::Edit &&
            cdsbackup_.state() != db::ClientDataSet::State::Insert) {
            cdsbackup_.edit();
        }
    }

    // Only the folder is wanted: a folder dialog, ended with a separator as typed paths are.
    void escolhePasta(int i) {
        QString pasta = ui::messageDriver().chooseFolder(QStringLiteral("Destino da Cópia de Segurança"));
        if (pasta.isEmpty()) {
            return;
        }
        // "D:/Copias" becomes "D:/Copias/", while a drive root such as "D:/" already ends in the
        // separator and is left alone.
        if (!pasta.endsWith(QLatin1Char('/'))) {
            pasta += QLatin1Char('/');
        }
        editaRegistro();
        cdsbackup_.fieldByName(coluna_pasta(i)).setValue(db::Value(pasta));
    }

    // Reads the dataset, not the text field, so text still being typed is not seen until it has
    // been confirmed to the dataset.
    QString pasta(int i) {
        return cdsbackup_.fieldByName(coluna_pasta(i)).asString();
    }

    // Posting comes first because a row still being edited has not yet joined the changes to send.
    // With nothing changed, the database is not written.
    void grava_registro_backup() {
        if (cdsbackup_.state() == db::ClientDataSet::State::Edit ||
            cdsbackup_.state() == db::ClientDataSet::State::Insert) {
            cdsbackup_.post();
        }
        if (cdsbackup_.changeCount() > 0) {
            salva_alteracoes(dm->Firebird, cdsbackup_);
        }
    }

    // The run goes in a fixed order: store the folders, confirm, back up both databases into the
    // server's backup folder, copy the files to the chosen folders, and record the date if at
    // least one folder got them all.
    void btniniciarClick() {
        // The folder being typed counts, as leaving it would write it.
        for (QLineEdit* e : campos_) {
            if (ui::LigacaoCampo* l = form_->ligacao(e->objectName())) {
                l->confirmaPendente();
            }
        }
        for (int i = 0; i < 5; ++i) {
            // A blank folder is skipped here and in the copy. A filled one that does not exist can
            // be accepted by the user; the copy then leaves it out and lists it in the final
            // message.
            const QString p = pasta(i).trimmed();
            if (!p.isEmpty() && !QDir(p).exists()) {
                const QString n = numero_pasta(i);
                if (!mostra_confirmacao(QStringLiteral("Diretório do Backup ") + n +
                                        QStringLiteral(" não Encontrado. Desejas Continuar Mesmo Assim ?") + kCR +
                                        QStringLiteral("Diretório..:  ") + pasta(i))) {
                    campos_[i]->setFocus();
                    return;
                }
            }
        }
        // The folders are stored before the question below, so answering no to the backup still
        // keeps them.
        grava_registro_backup();
        mostra_mensagem(QStringLiteral("Antes de Executar o Backup, Certifique-se de que Nenhuma outra Máquina na Rede "
                                       "Esteja com o Sistema Aberto"));
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Fazer o Backup do Sistema ?"))) {
            return;
        }
        const QString destino = suporte::pasta_backup(diretorio_servidor);
        // mkdir makes one level, so the parent folder must exist. Its result is not read; the test
        // after it decides, whatever the cause of a failure.
        if (!QDir(destino).exists()) {
            QDir().mkdir(destino);
        }
        if (!QDir(destino).exists()) {
            // The support contact comes from the globals unless the software house query is open
            // and has a row, whose phone and e-mail then take their place.
            QString fone = fone_suporte_tecnico;
            QString email = email_suporte_tecnico;
            if (dm->qrysoftware_house.active() && !dm->qrysoftware_house.isEmpty()) {
                fone = dm->qrysoftware_house.fieldByName("FONE").asString();
                email = dm->qrysoftware_house.fieldByName("EMAIL").asString();
            }
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Criar a Pasta ") + destino + kCR + kCR +
                            QStringLiteral("Entre em Contato com o Suporte Técnico: ") + fone + kCR +
                            QStringLiteral("Endereço de E-mail: ") + email);
            return;
        }
        // The processEvents calls below deliver clicks while the run is under way. With the button
        // off, a second click on it does not begin another run.
        btniniciar_->setEnabled(false);
        inicia_barra_progresso(0, QStringLiteral("Executando o Backup. Aguarde..."));
        suporte::remove_arquivos_parciais(destino);

        // Read once, so the file names and the stored date and time come from the same instant:
        // the start of the run, not its end.
        const QDateTime inicio = relogio();
        const suporte::ArquivosBackup nomes = suporte::nomes_backup(inicio);
        QStringList falhas_backup;
        const db::ConnectionParams& dados = dm->Firebird.params();
        const suporte::ResultadoBackup b_dados = suporte::faz_backup_verificado(
            monta_caminho_banco_dados(QStringLiteral("DADOS.FDB")), destino, nomes.dados, nomes.log_dados,
            QStringLiteral("DADOS.FDB"), dados.user, dados.password);
        QCoreApplication::processEvents();
        const db::ConnectionParams& historico = dm->Historico_Sistema.params();
        // Runs even when the first database failed, so one run can report both failures.
        const suporte::ResultadoBackup b_historico = suporte::faz_backup_verificado(
            monta_caminho_banco_dados(QStringLiteral("HISTORICO_SISTEMA.FDB")), destino, nomes.historico,
            nomes.log_historico, QStringLiteral("HISTORICO_SISTEMA.FDB"), historico.user, historico.password);
        QCoreApplication::processEvents();
        for (const suporte::ResultadoBackup* r : {&b_dados, &b_historico}) {
            if (!r->ok) {
                falhas_backup << r->falha;
            }
        }

        // A backup that did not prove itself goes nowhere: each folder keeps what it had.
        mensagem_restricoes.clear();
        bool alcancou = false;
        for (int i = 0; i < 5; ++i) {
            const QString p = pasta(i).trimmed();
            if (p.isEmpty()) {
                continue;
            }
            // A failure of either database keeps both from being copied. If the data backup worked
            // and the history one failed, falhas_backup holds one entry and each filled folder
            // goes into the message untouched.
            bool ok = falhas_backup.isEmpty() && QDir(p).exists();
            if (ok) {
                // Folders picked by button end in "/", typed ones may not, and the file name is
                // joined straight on.
                const QString alvo = p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
                suporte::remove_arquivos_parciais(alvo);
                for (const QString& arquivo : nomes.todos()) {
                    // The first file that fails ends the work on this folder and marks it as
                    // failed; the remaining folders are still tried.
                    if (!suporte::copia_arquivo_seguro(destino + arquivo, alvo + arquivo)) {
                        ok = false;
                        break;
                    }
                }
            }
            if (ok) {
                // One complete folder is enough. With folders 01 and 03 filled and 03 unplugged,
                // the files reach 01, the date moves forward, and the closing message still names
                // 03.
                alcancou = true;
            } else {
                mensagem_restricoes += pasta(i) + kCR + kCR;
            }
            QCoreApplication::processEvents();
        }
        for (const QString& f : falhas_backup) {
            mensagem_restricoes += f + kCR;
        }

        // When no folder received the files, the stored date stays that of the last backup that
        // did reach one.
        if (alcancou) {
            // The earlier save posted the row and took it out of editing, so it must be opened
            // again before the fields are set.
            editaRegistro();
            cdsbackup_.fieldByName("DATA").setValue(db::Value(inicio.date()));
            const QTime t = inicio.time();
            // Milliseconds are cut off: 14:05:09.731 is stored as 14:05:09.
            cdsbackup_.fieldByName("HORA").setValue(db::Value(QTime(t.hour(), t.minute(), t.second())));
            grava_registro_backup();
            mostraUltimoBackup();
        }
        finaliza_barra_progresso();
        btniniciar_->setEnabled(true);
        // Success needs both an updated folder and an empty list of problems; a run that reached
        // some folders and missed others takes the other branch.
        if (alcancou && mensagem_restricoes.trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Backup Executado com Sucesso. Verifique..."));
        } else {
            mostra_mensagem(kProblemas + kCR + kCR + mensagem_restricoes);
        }
        // The window closes after the message whether the run worked or not. This goes through
        // done, which finds nothing left to drop when the row has been saved.
        accept();
    }

    // A backup of the main database chosen, restored beside it, proven and left to take its place
    // when the program next starts (nobody may be attached while it does).
    void btnrestaurarClick() {
        const QString banco = caminho_arquivo_servidor(QStringLiteral("DADOS.FDB"));
        // The database file must be reachable from this machine, because the restored copy is
        // prepared beside it.
        if (banco.isEmpty() || !QFileInfo::exists(banco)) {
            mostra_mensagem(QStringLiteral("O Banco de Dados não está numa Pasta desta Máquina: a Cópia de Segurança é "
                                           "Restaurada na Máquina do Servidor. Verifique..."));
            return;
        }
        const QString fbk = ui::messageDriver().chooseFile(QStringLiteral("Backup_DADOS_*.fbk|Backup_DADOS_*.fbk"));
        if (fbk.isEmpty()) {
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Restaurar a Cópia de Segurança ") +
                                QFileInfo(fbk).fileName() + QStringLiteral(" ?") + kCR + kCR +
                                QStringLiteral("Os Dados Lançados depois dela serão Perdidos; o Banco de Dados Atual "
                                               "será Guardado com outro Nome."))) {
            return;
        }
        inicia_barra_progresso(0, QStringLiteral("Restaurando a Cópia de Segurança. Aguarde..."));
        const db::ConnectionParams& dados = dm->Firebird.params();
        // It gets the path of the current database as well as the chosen backup. The result is
        // kept so that the progress bar can be closed before either message opens.
        const suporte::ResultadoBackup r = suporte::prepara_restauracao(fbk, banco, dados.user, dados.password);
        finaliza_barra_progresso();
        if (!r.ok) {
            mostra_mensagem(QStringLiteral("A Cópia de Segurança não foi Restaurada: ") + r.falha +
                            QStringLiteral(". Nada foi Alterado. Verifique..."));
            return;
        }
        mostra_mensagem(QStringLiteral("Cópia de Segurança Verificada e Pronta: ela toma o lugar do Banco de Dados "
                                       "quando o Sistema for Aberto Novamente. Feche o Sistema em Todas as Máquinas e "
                                       "Entre Novamente."));
    }

    std::unique_ptr<ui::Formulario> form_;
    // Position i here is the folder that numero_pasta and coluna_pasta number as i + 1. The
    // widgets belong to their Qt parents, not to this array.
    std::array<QLineEdit*, 5> campos_{};
    QLabel* edtdata_ = nullptr;
    QLabel* edthora_ = nullptr;
    QPushButton* btniniciar_ = nullptr;
};

}  // namespace tela_backup

void registra_tela_backup() {
    registerScreen(QStringLiteral("frmbackup"), QStringLiteral("Cópia de Segurança - Banco de Dados"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<tela_backup::Tfrmbackup>(pai);
                   });
}

}  // namespace zx::admin
