// The internet update window: the update package fetched from the maker's FTP server when the
// server's copy carries another date than the local one, unpacked into the server's Upgrade
// folder, and the hand-over to the updater program, which ends this one.
//
// A package counts only once it is whole and the vendor's: it comes down under a temporary name,
// its size must be the one the server gave, the detached signature beside it on the server must
// be the vendor's key's over those very bytes, and it must open and list as an archive with no
// name leaving the Upgrade folder; only then is the earlier package moved aside and the new one
// given its name, its signature kept beside it. A package that does not pass never starts the
// updater, and the updater itself runs only when it is the signed package's own.

#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/arquivos_processos.h"
#include "common/conexao_banco.h"
#include "common/configuracao_inicial.h"
#include "common/formatacao.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/pacote_atualizacao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/net/ftp_client.h"
#include "platform/os/zip_archive.h"
#include "platform/ui/janela.h"
#include "registrations/sistema/parametro_sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace zx::admin {
namespace tela_atualizacao_ftp {

const QString kCR = QStringLiteral("\r");
const QString kDQ = QStringLiteral("\"");
// The local package's name, whatever the server entry's letters.
const QString& kPacote = kPacoteAtualizacao;
// The update server as the messages about a missing folder or package name it.
const QString kServidorAtualizacao = QStringLiteral("ftp.zentorix.com.br");

// The last transfer speed in KB/s, shared by every window of the kind.
double velocidade_kbs = 0;

// The parameter row's FTP settings in clear.
struct ConfiguracaoFtp {
    net::FtpAccount conta;
    QString diretorio;
    QString endereco;        // as the parameters hold it
    bool sem_tls = false;    // the address asks for plain FTP ("ftp://")
};

// ENDERECO_FTP is a host name, optionally with ":port"; the server is spoken to under TLS or
// not at all, "ftps://" in front or not. Only "ftp://" in front asks for plain FTP, which the
// user confirms before the password goes out.
ConfiguracaoFtp le_configuracao() {
    ConfiguracaoFtp c;
    db::ClientDataSet& p = dm->qryparametro_sistema;
    QString endereco = p.fieldByName("ENDERECO_FTP").asString().trimmed();
    c.endereco = endereco;
    c.conta.tlsRequired = true;
    if (endereco.startsWith(QStringLiteral("ftps://"), Qt::CaseInsensitive)) {
        endereco = endereco.mid(7);
    } else if (endereco.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive)) {
        c.sem_tls = true;
        endereco = endereco.mid(6);
    }
    while (endereco.endsWith(QLatin1Char('/'))) {
        endereco.chop(1);
    }
    const qsizetype dois_pontos = endereco.lastIndexOf(QLatin1Char(':'));
    bool porta_ok = false;
    const int porta = dois_pontos > 0 ? endereco.mid(dois_pontos + 1).toInt(&porta_ok) : 0;
    if (porta_ok && porta > 0 && endereco.count(QLatin1Char(':')) == 1) {
        c.conta.port = porta;
        endereco.truncate(dois_pontos);
    }
    c.conta.host = endereco.toStdString();
    c.conta.user = sistema::le_usuario_ftp(p.fieldByName("USUARIO_FTP").asString()).toStdString();
    c.conta.password = sistema::le_senha_ftp(p.fieldByName("SENHA_FTP").asString()).toStdString();
    c.diretorio = p.fieldByName("DIRETORIO_FTP").asString().trimmed();
    return c;
}

QString contato_suporte() {
    QString fone = fone_suporte_tecnico;
    QString email = email_suporte_tecnico;
    if (dm->qrysoftware_house.active() && !dm->qrysoftware_house.isEmpty()) {
        fone = dm->qrysoftware_house.fieldByName("FONE").asString();
        email = dm->qrysoftware_house.fieldByName("EMAIL").asString();
    }
    return QStringLiteral("Entre em Contato com o Suporte Técnico: ") + fone + kCR +
           QStringLiteral("Endereço de E-mail: ") + email;
}

// The server folder held no entry at all.
class ListagemVazia : public std::runtime_error {
public:
    ListagemVazia() : std::runtime_error("List index out of bounds (0)") {}
};

class Tfrmatualizacao_ftp : public ui::Janela {
public:
    explicit Tfrmatualizacao_ftp(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmatualizacao_ftp"));
        setWindowTitle(QStringLiteral("Atualização do Sistema ( Internet )..."));
        FormCreate();

        auto* Image1 = new QLabel(this);
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setStyleSheet(QStringLiteral("background-color: #1b3a5c;"));
        Image1->setMinimumSize(420, 150);
        gg_ = new QProgressBar(this);
        gg_->setObjectName(QStringLiteral("gg"));
        gg_->setMinimum(0);
        gg_->setMaximum(0);
        gg_->setTextVisible(false);
        gg_->setStyleSheet(QStringLiteral(
            "QProgressBar { background: white; } QProgressBar::chunk { background: blue; }"));
        lblstatus_ = new QLabel(this);
        lblstatus_->setObjectName(QStringLiteral("lblstatus"));
        lblstatus_->setAlignment(Qt::AlignCenter);
        lblstatus_->setStyleSheet(QStringLiteral("font-weight: bold;"));
        btnupgrade_ = new QPushButton(QStringLiteral("Upgrade"), this);
        btnupgrade_->setObjectName(QStringLiteral("btnupgrade"));
        btnsair_ = new QPushButton(QStringLiteral("Sair"), this);
        btnsair_->setObjectName(QStringLiteral("btnsair"));
        // The raw listing is kept out of sight.
        lbaux_ = new QListWidget(this);
        lbaux_->setObjectName(QStringLiteral("lbaux"));
        lbaux_->hide();

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        for (QPushButton* b : {btnupgrade_, btnsair_}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Image1);
        layout->addWidget(gg_);
        layout->addWidget(lblstatus_);
        layout->addLayout(botoes);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        setTabOrder(btnupgrade_, btnsair_);

        connect(btnupgrade_, &QPushButton::clicked, this,
                [this] { executa([this] { btnupgradeClick(); }); });
        connect(btnsair_, &QPushButton::clicked, this, [this] { reject(); });
        verificaAoMostrar(nullptr, [this] { FormShow(); });
    }

    ~Tfrmatualizacao_ftp() override { hide(); }

    // Nothing leaves the window while a run is under way (the transfer lets the window paint
    // and take clicks).
    void done(int resultado) override {
        if (em_execucao_) {
            return;
        }
        ui::Janela::done(resultado);
    }

private:
    void FormCreate() {
        titulo_tela_atual = windowTitle();
        // The FTP settings and the support contacts as they are now.
        carrega_dados_sessao();
    }

    // The archive reader is part of the program, so the check for an installed unpacker always
    // passes here and its two messages never show.
    void FormShow() { lblstatus_->clear(); }

    void mostraStatus(const QString& texto) {
        lblstatus_->setText(texto);
        lblstatus_->repaint();
    }

    QString pastaUpgrade() const {
        const QString servidor = pasta_servidor_local(diretorio_servidor);
        return servidor.isEmpty() ? QString() : junta_caminho(servidor, QStringLiteral("Upgrade"));
    }

    void ftpWorkBegin(int64_t esperado) {
        gg_->setMinimum(0);
        gg_->setValue(0);
        inicio_transferencia_ = relogio();
        gg_->setMaximum(static_cast<int>(esperado > 0 ? esperado : tamanho_servidor_));
        velocidade_kbs = 0;
    }

    void ftpWork(int64_t feito) {
        const double decorrido =
            static_cast<double>(inicio_transferencia_.msecsTo(relogio())) / 1000.0;
        if (decorrido > 0) {
            velocidade_kbs = static_cast<double>(feito) / 1024.0 / decorrido;
        }
        mostraStatus(QStringLiteral("Baixando o Arquivo ") + nome_entrada_ + QLatin1Char(' ') +
                     formata_numero(velocidade_kbs, 2) + QStringLiteral(" KB/s"));
        gg_->setValue(static_cast<int>(std::min<int64_t>(feito, gg_->maximum())));
        QCoreApplication::processEvents();
    }

    void ftpWorkEnd() {
        tamanho_servidor_ = 0;
        gg_->setMaximum(0);
        velocidade_kbs = 0;
    }

    // The local package's date as obtem_data_arquivo gives it; 01/01/0001 without a package.
    static QDateTime dataLocal(const QString& pacote) {
        const QString texto = QFileInfo::exists(pacote) ? obtem_data_arquivo(pacote) : QString();
        const QDateTime d = QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        return d.isValid() ? d : QDateTime(QDate(1, 1, 1), QTime(0, 0));
    }

    // The earlier package's kept name: the server entry's name up to its first ".", and the
    // moment it is moved aside.
    QString nomeGuardado() const {
        const QDateTime agora = relogio();
        return nome_entrada_.section(QLatin1Char('.'), 0, 0) + QLatin1Char('_') +
               agora.toString(QStringLiteral("dd-MM-yyyy_hh-mm")) + QStringLiteral(".rar");
    }

    void mostraFalhaDescompactacao(const QString& motivo) {
        grava_log_erro(QStringLiteral("O Sistema não conseguiu descompactar o arquivo ") + kPacote +
                       QStringLiteral(": ") + motivo);
        mostra_mensagem(QStringLiteral("O Sistema não conseguiu descompactar o arquivo ") +
                        kPacote + QStringLiteral(". Verifique..."));
        lblstatus_->clear();
    }

    void mostraPacoteRecusado(const QString& mensagem, const QString& motivo) {
        grava_log_erro(QStringLiteral("Pacote de atualização recusado: ") + motivo);
        mostra_mensagem(mensagem + kCR + contato_suporte());
        lblstatus_->clear();
    }

    // The entry's signature as the server keeps it beside the entry; empty when there is none
    // (or one too big to be a signature).
    QByteArray baixaAssinatura(const QString& entrada, const QString& destino) {
        const QString procurada = entrada + kExtensaoAssinatura;
        QString nome;
        for (int i = 0; i < lbaux_->count(); ++i) {
            if (lbaux_->item(i)->text().compare(procurada, Qt::CaseInsensitive) == 0) {
                nome = lbaux_->item(i)->text();
                break;
            }
        }
        QFile::remove(destino);
        if (nome.isEmpty() || ftp_->size(nome.toStdString()) > kTamanhoMaximoAssinatura) {
            return {};
        }
        ftp_->download(nome.toStdString(), destino.toStdString());
        QFile f(destino);
        QByteArray assinatura;
        if (f.open(QIODevice::ReadOnly) && f.size() <= kTamanhoMaximoAssinatura) {
            assinatura = f.readAll();
        }
        f.close();
        QFile::remove(destino);
        return assinatura;
    }

    // Brings the server entry down when its date differs from the local package's and unpacks
    // it; false when it was refused or did not unpack (the user was told).
    bool atualizaPacote(const QString& entrada) {
        nome_entrada_ = entrada;
        const QString pasta = pastaUpgrade();
        if (pasta.isEmpty()) {
            throw std::runtime_error(
                (QStringLiteral(
                     "A pasta Upgrade do servidor não pode ser alcançada desta máquina: ") +
                 diretorio_servidor)
                    .toStdString());
        }
        const QString pacote = junta_caminho(pasta, kPacote);
        const QDateTime data_servidor =
            QDateTime::fromSecsSinceEpoch(ftp_->modificationTime(entrada.toStdString()));
        if (data_servidor == dataLocal(pacote)) {
            return true;
        }
        tamanho_servidor_ = ftp_->size(entrada.toStdString());
        const qint64 esperado = tamanho_servidor_;

        // A run cut short may have left its temporary file.
        const QString temporario = pacote + QStringLiteral(".part");
        QFile::remove(temporario);
        ftpWorkBegin(0);
        try {
            ftp_->download(entrada.toStdString(), temporario.toStdString(),
                           [this](int64_t feito, int64_t anunciado) {
                               if (anunciado > 0 && gg_->maximum() != anunciado) {
                                   gg_->setMaximum(static_cast<int>(anunciado));
                               }
                               ftpWork(feito);
                               return true;
                           });
        } catch (...) {
            ftpWorkEnd();
            throw;
        }
        ftpWorkEnd();
        const qint64 recebido = QFileInfo(temporario).size();
        if (recebido != esperado) {
            QFile::remove(temporario);
            throw net::FtpError(net::FtpError::Failure::ConnectionReset,
                                net::NetError::Kind::Connection,
                                QStringLiteral("%1: %2 bytes recebidos de %3")
                                    .arg(entrada)
                                    .arg(recebido)
                                    .arg(esperado)
                                    .toStdString());
        }

        // Checked over the very bytes that came down, before anything is unpacked.
        const QString assinatura_temporaria = pacote + kExtensaoAssinatura + QStringLiteral(".part");
        const QByteArray assinatura = [&] {
            try {
                return baixaAssinatura(entrada, assinatura_temporaria);
            } catch (...) {
                QFile::remove(temporario);
                throw;
            }
        }();
        if (const QString problema = problema_assinatura_pacote(temporario, assinatura);
            !problema.isEmpty()) {
            QFile::remove(temporario);
            mostraPacoteRecusado(
                QStringLiteral("O arquivo ") + kPacote +
                    QStringLiteral(" recebido do Servidor de Atualização não traz a assinatura do "
                                   "fabricante do Sistema Zentorix e não foi instalado."),
                problema);
            return false;
        }

        mostraStatus(QStringLiteral("Descompactando o Arquivo ") + entrada +
                     QStringLiteral(". Aguarde..."));
        QString motivo;
        const auto nomes = os::archiveEntries(temporario, &motivo);
        if (!nomes) {
            QFile::remove(temporario);
            mostraFalhaDescompactacao(motivo);
            return false;
        }
        if (const QString fora = nome_fora_da_pasta(*nomes); !fora.isEmpty()) {
            QFile::remove(temporario);
            mostraPacoteRecusado(
                QStringLiteral("O arquivo ") + kPacote +
                    QStringLiteral(" recebido do Servidor de Atualização traz arquivos fora da "
                                   "pasta Upgrade e não foi instalado."),
                QStringLiteral("arquivo fora da pasta Upgrade: ") + fora);
            return false;
        }
        const QString arquivo_assinatura = pacote + kExtensaoAssinatura;
        if (QFileInfo::exists(pacote)) {
            const QString guardado = junta_caminho(pasta, nomeGuardado());
            if (!QFile::rename(pacote, guardado)) {
                QFile::remove(temporario);
                throw std::runtime_error(
                    (QStringLiteral("O pacote anterior não pôde ser guardado como ") + guardado)
                        .toStdString());
            }
            // Its signature stays with it.
            if (QFileInfo::exists(arquivo_assinatura)) {
                QFile::rename(arquivo_assinatura, guardado + kExtensaoAssinatura);
            }
        }
        QFile::remove(arquivo_assinatura);
        {
            QFile f(assinatura_temporaria);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                f.write(assinatura) != assinatura.size() || !f.flush()) {
                QFile::remove(temporario);
                throw std::runtime_error(
                    (QStringLiteral("A assinatura do pacote não pôde ser gravada em ") + pasta)
                        .toStdString());
            }
        }
        if (!QFile::rename(temporario, pacote) ||
            !QFile::rename(assinatura_temporaria, arquivo_assinatura)) {
            QFile::remove(assinatura_temporaria);
            throw std::runtime_error(
                (QStringLiteral("O pacote não pôde ser gravado em ") + pacote).toStdString());
        }
        if (!os::extractFlat(pacote, pasta, &motivo)) {
            mostraFalhaDescompactacao(motivo);
            return false;
        }
        // Dated only once unpacked: a package that did not unpack comes down again next time.
        altera_data_arquivo(pacote, data_servidor);
        return true;
    }

    void btnupgradeClick() {
        if (em_execucao_) {
            return;
        }
        em_execucao_ = true;
        btnupgrade_->setEnabled(false);
        btnsair_->setEnabled(false);
        struct Libera {
            Tfrmatualizacao_ftp* j;
            ~Libera() {
                j->em_execucao_ = false;
                j->btnupgrade_->setEnabled(true);
                j->btnsair_->setEnabled(true);
            }
        } libera{this};

        mostraStatus(QStringLiteral("Conectando-se ao Servidor. Aguarde..."));
        ConfiguracaoFtp configuracao = le_configuracao();
        if (configuracao.sem_tls) {
            if (!mostra_confirmacao(
                    QStringLiteral("O endereço do Servidor de Atualização (") + configuracao.endereco +
                        QStringLiteral(") pede FTP sem conexão segura: o Usuário e a Senha do FTP irão pela "
                                       "rede sem proteção.") +
                        kCR + kCR + QStringLiteral("Confirma a conexão sem segurança?"),
                    true)) {
                lblstatus_->clear();
                return;
            }
            configuracao.conta.tlsRequired = false;
        }
        bool entrega = false;
        try {
            if (ftp_ && ftp_->connected()) {
                ftp_->disconnect();
            }
            ftp_ = std::make_unique<net::FtpClient>(configuracao.conta);
            ftp_->connect();
            mostraStatus(QStringLiteral("Checando nova Versão do Sistema. Aguarde..."));
            ftp_->changeDirectory(configuracao.diretorio.toStdString());
            lbaux_->clear();
            for (const std::string& nome : ftp_->names()) {
                lbaux_->addItem(QString::fromStdString(nome));
            }
            if (lbaux_->count() == 0) {
                throw ListagemVazia();
            }
            entrega = true;
            for (int i = 0; i < lbaux_->count() && entrega; ++i) {
                const QString nome = lbaux_->item(i)->text();
                if (nome.compare(kPacote, Qt::CaseInsensitive) == 0) {
                    entrega = atualizaPacote(nome);
                }
                QCoreApplication::processEvents();
            }
        } catch (const net::FtpError& e) {
            ftp_->disconnect();
            trataFalhaFtp(e, configuracao.diretorio);
            return;
        } catch (const ListagemVazia& e) {
            ftp_->disconnect();
            grava_log_erro(QString::fromStdString(e.what()));
            mostra_mensagem(QStringLiteral("O Sistema não conseguiu localizar o arquivo ") + kDQ +
                            QLatin1Char(' ') + kServidorAtualizacao + configuracao.diretorio +
                            QLatin1Char('/') + kPacote + QLatin1Char(' ') + kDQ + QLatin1Char('.') +
                            kCR + contato_suporte());
            lblstatus_->clear();
            return;
        } catch (...) {
            if (ftp_) {
                ftp_->disconnect();
            }
            throw;
        }
        ftp_->disconnect();
        if (!entrega) {
            return;
        }
        // The updater takes over and this program ends.
        executa_atualizador(QStringLiteral("Download"), configuracao.diretorio);
        em_execucao_ = false;
        accept();
        if (frmmenu) {
            frmmenu->termina_aplicacao();
        }
    }

    void trataFalhaFtp(const net::FtpError& e, const QString& diretorio) {
        using Falha = net::FtpError::Failure;
        QString mensagem;
        switch (e.failure()) {
            case Falha::ConnectionReset:
                mensagem =
                    QStringLiteral(
                        "O Sistema detectou problemas na Conexão da Internet. Verifique se a "
                        "Internet está Funcionando") +
                    kCR + QStringLiteral("e tente baixar o arquivo ") + kPacote +
                    QStringLiteral(" novamente p/ continuar a Atualização");
                break;
            case Falha::CannotConnect:
                mensagem =
                    QStringLiteral("Não foi possível estabelecer uma conexão com a internet.") +
                    kCR + QStringLiteral("Verifique se a internet está funcionando corretamente.");
                break;
            case Falha::FolderMissing:
                mensagem = QStringLiteral("O Sistema não conseguiu localizar a pasta: ") + kDQ +
                           QLatin1Char(' ') + kServidorAtualizacao + diretorio + QLatin1Char(' ') +
                           kDQ + QLatin1Char('.') + kCR + QStringLiteral(" ou o arquivo ") +
                           kPacote + QLatin1Char('.') + contato_suporte();
                break;
            case Falha::TlsRefused:
                mensagem = QStringLiteral(
                               "O Servidor de Atualização não aceitou a conexão segura (TLS). "
                               "Nada foi baixado.") +
                           kCR + contato_suporte();
                break;
            case Falha::LoginRefused:
                // The user and password are the parameters' business: shown, not logged.
                mostra_mensagem(
                    QStringLiteral(
                        "O Servidor de Atualização recusou o Usuário ou a Senha do FTP.") +
                    kCR + QStringLiteral("Verifique os Parâmetros do Sistema..."));
                lblstatus_->clear();
                return;
            case Falha::Other:
                throw e;
        }
        mostra_mensagem(mensagem);
        grava_log_erro(QString::fromStdString(e.what()));
        lblstatus_->clear();
    }

    QProgressBar* gg_ = nullptr;
    QLabel* lblstatus_ = nullptr;
    QPushButton* btnupgrade_ = nullptr;
    QPushButton* btnsair_ = nullptr;
    QListWidget* lbaux_ = nullptr;
    std::unique_ptr<net::FtpClient> ftp_;

    QString nome_entrada_;
    int64_t tamanho_servidor_ = 0;
    bool em_execucao_ = false;
    QDateTime inicio_transferencia_;
};

}  // namespace tela_atualizacao_ftp

void registra_tela_atualizacao_ftp() {
    registerScreen(QStringLiteral("frmatualizacao_ftp"),
                   QStringLiteral("Atualização do Sistema ( Internet )..."),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<tela_atualizacao_ftp::Tfrmatualizacao_ftp>(pai);
                   });
}

}  // namespace zx::admin
