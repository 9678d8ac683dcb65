// The internet update window against pyftpdlib on loopback: the package fetched when the
// server's date differs, its signature (made by openssl with the vendor's key) checked over the
// bytes that came down, dated as the server's copy, unpacked flat into Upgrade and the updater
// started; each failure with its message, the earlier package kept whole, and a package that
// is not the vendor's, does not unpack or would leave the folder starting nothing.

#include "admin/admin_teste.h"
#include "app/registro_telas.h"
#include "common/arquivos_processos.h"
#include "common/log_erro.h"
#include "common/pacote_atualizacao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/db/statement.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/servidor_ftp_teste.h"
#include "platform/ui/janela.h"
#include "registrations/sistema/parametro_sistema.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include <functional>
#include <memory>
#include <optional>

namespace zx::test {
namespace atualizacao_ftp_teste {

using net::teste::BytesVariados;
using net::teste::LeArquivo;
using net::teste::ServidorFtp;

const QString kFone = QStringLiteral("(44)3333-1234");
const QString kEmail = QStringLiteral("ajuda@teste.local");
const QString kContato = QStringLiteral(
    "Entre em Contato com o Suporte Técnico: (44)3333-1234\r"
    "Endereço de E-mail: ajuda@teste.local");
const QString kDiretorio = QStringLiteral("/atualizacoes/zentorix");
// The server copy's moment, and the run's (the earlier package's kept name shows it).
const QDateTime kDataServidor = QDateTime(QDate(2024, 8, 6), QTime(22, 41, 17));
const QDateTime kInicio = QDateTime(QDate(2024, 8, 7), QTime(14, 5, 0));

// The updater every package carries, and the one the Upgrade folder holds before a run.
const QByteArray kAtualizador = "#!/bin/sh\n";

struct Entrada {
    QString nome;
    QByteArray dados;
    QString link;  // a symbolic link to this target instead of a file
};

// An archive written by libarchive in the format given ("zip" or "7zip").
QByteArray pacote(const char* formato, const std::vector<Entrada>& entradas) {
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath(QStringLiteral("p")));
    archive* a = archive_write_new();
    archive_write_set_format_by_name(a, formato);
    EXPECT_EQ(archive_write_open_filename(a, caminho.constData()), ARCHIVE_OK);
    for (const Entrada& e : entradas) {
        archive_entry* en = archive_entry_new();
        archive_entry_set_pathname_utf8(en, e.nome.toUtf8().constData());
        archive_entry_set_mtime(en, kDataServidor.toSecsSinceEpoch(), 0);
        if (e.link.isEmpty()) {
            archive_entry_set_filetype(en, AE_IFREG);
            archive_entry_set_perm(en, e.nome == QLatin1String("atualizar") ? 0755 : 0644);
            archive_entry_set_size(en, e.dados.size());
        } else {
            archive_entry_set_filetype(en, AE_IFLNK);
            archive_entry_set_perm(en, 0777);
            archive_entry_set_symlink_utf8(en, e.link.toUtf8().constData());
        }
        EXPECT_EQ(archive_write_header(a, en), ARCHIVE_OK) << e.nome.toStdString();
        if (e.link.isEmpty()) {
            EXPECT_EQ(
                archive_write_data(a, e.dados.constData(), static_cast<size_t>(e.dados.size())),
                e.dados.size());
        }
        archive_entry_free(en);
    }
    EXPECT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
    QFile f(d.filePath(QStringLiteral("p")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& dados, const QDateTime& data = {}) {
    ASSERT_TRUE(net::teste::GravaArquivo(caminho, dados, data)) << caminho.toStdString();
}

// The detached signature the vendor's private key (or the one given) makes over the bytes.
QByteArray assina(const QByteArray& dados, const std::string& privada = {}) {
    const std::string chave =
        privada.empty() ? crypto::teste::Chaves().fabricante.privada : privada;
    return QByteArray::fromStdString(crypto::teste::AssinaComOpenssl(dados.toStdString(), chave));
}

// The package with its signature beside it, as the vendor publishes it (or as a local run kept
// it).
void gravaAssinado(const QString& caminho, const QByteArray& dados, const QDateTime& data = {}) {
    grava(caminho, dados, data);
    grava(caminho + QStringLiteral(".sig"), assina(dados));
}

// The package every road case serves: the updater, files in folders, and a link.
const std::vector<Entrada>& entradasPadrao() {
    static const std::vector<Entrada> e{
        {QStringLiteral("Zentorix.so"), BytesVariados(300000, 1), {}},
        {QStringLiteral("sub/a.txt"), QByteArray("arquivo a"), {}},
        {QStringLiteral("atualizar"), kAtualizador, {}},
        // Packed on Windows: its separator.
        {QStringLiteral("pasta\\c.txt"), QByteArray("arquivo c"), {}},
        {QStringLiteral("senhas.txt"), {}, QStringLiteral("/etc/passwd")},
    };
    return e;
}

const QString kMsgConexao = QStringLiteral(
    "O Sistema detectou problemas na Conexão da Internet. Verifique se a Internet está "
    "Funcionando\r"
    "e tente baixar o arquivo Atualizar.rar novamente p/ continuar a Atualização");
const QString kMsgSemInternet = QStringLiteral(
    "Não foi possível estabelecer uma conexão com a internet.\r"
    "Verifique se a internet está funcionando corretamente.");
const QString kMsgDescompacta =
    QStringLiteral("O Sistema não conseguiu descompactar o arquivo Atualizar.rar. Verifique...");
const QString kMsgSemAssinatura = QStringLiteral(
    "O arquivo Atualizar.rar recebido do Servidor de Atualização não traz a assinatura do "
    "fabricante do Sistema Zentorix e não foi instalado.\r");
const QString kMsgForaDaPasta = QStringLiteral(
    "O arquivo Atualizar.rar recebido do Servidor de Atualização traz arquivos fora da pasta "
    "Upgrade e não foi instalado.\r");
const QString kMsgSemTls = QStringLiteral(
    "O Servidor de Atualização não aceitou a conexão segura (TLS). Nada foi baixado.\r");

// How the address names the server: "ftp://" (plain FTP, which the user confirms), "ftps://",
// or the bare host; the last two under TLS or not at all.
enum class Esquema { Claro, Seguro, Nenhum };

// The question an "ftp://" address asks before the login goes out.
QString perguntaSemTls(int porta) {
    return QStringLiteral("Confirmação: O endereço do Servidor de Atualização (ftp://127.0.0.1:%1) pede FTP sem "
                          "conexão segura: o Usuário e a Senha do FTP irão pela rede sem proteção.\r\rConfirma a "
                          "conexão sem segurança?")
        .arg(porta);
}

// How the parameter row keeps the FTP password.
enum class Senha { Selada, Base64Antiga, Errada };

class AtualizacaoFtpTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        servidor_ = dir_.filePath(QStringLiteral("Sistema/Dados"));
        upgrade_ = servidor_ + QStringLiteral("/Upgrade");
        preparaUpgrade();
        diretorio_servidor = servidor_;
        arquivo_chave_atualizacao = QString::fromStdString(crypto::teste::Chaves().fabricante.publica);
        executor_programa = [this](const QString& programa, const QStringList& argumentos) {
            iniciados_.push_back(QStringList{programa} + argumentos);
            return true;
        };
        // The clock moves one second on once the package has started coming down: the speed
        // shown is then the bytes so far per second.
        relogio = [this] {
            return QFileInfo(upgrade_ + QStringLiteral("/Atualizar.rar.part")).size() > 0
                       ? kInicio.addSecs(1)
                       : kInicio;
        };
        ui::Janela::defineTratadorErros(
            [this](const std::exception& e) { erros_ << QString::fromStdString(e.what()); });
        db::Statement sh(banco(), "UPDATE CAD_SOFTWARE_HOUSE SET FONE = :F, EMAIL = :E");
        sh.param("F") = db::Value(kFone);
        sh.param("E") = db::Value(kEmail);
        sh.execute();
        messages().answers.clear();
        mensagens();
    }

    void TearDown() override {
        executor_programa = nullptr;
        relogio = [] { return QDateTime::currentDateTime(); };
        ui::Janela::defineTratadorErros([](const std::exception& e) { ADD_FAILURE() << e.what(); });
        diretorio_servidor.clear();
        arquivo_chave_atualizacao.clear();
        AdminTest::TearDown();
    }

    // The parameter row pointed at the server, the password stored sealed or in the old Base64.
    void configura(int porta, const QString& diretorio, const std::string& senha,
                   bool senha_base64 = false, Esquema esquema = Esquema::Claro) {
        db::Statement st(banco(),
                         "UPDATE PARAMETRO_SISTEMA SET ENDERECO_FTP = :E, USUARIO_FTP = :U, "
                         "SENHA_FTP = :S, DIRETORIO_FTP = :D");
        st.param("E") = db::Value((esquema == Esquema::Claro    ? QStringLiteral("ftp://")
                                   : esquema == Esquema::Seguro ? QStringLiteral("ftps://")
                                                                : QString()) +
                                  QStringLiteral("127.0.0.1:%1").arg(porta));
        st.param("U") = db::Value(sistema::guarda_usuario_ftp(QStringLiteral("atualizacao")));
        const QString s = QString::fromStdString(senha);
        st.param("S") = db::Value(senha_base64 ? QString::fromLatin1(s.toUtf8().toBase64())
                                               : sistema::guarda_senha_ftp(s));
        st.param("D") = db::Value(diretorio);
        st.execute();
    }

    // An Upgrade folder holding only the updater the hand-over starts (the hook stands in for
    // starting it).
    void preparaUpgrade() {
        QDir(upgrade_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(upgrade_));
        grava(upgrade_ + QStringLiteral("/atualizar"), kAtualizador);
        QFile(upgrade_ + QStringLiteral("/atualizar"))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    }

    QString log() const { return QString::fromUtf8(LeArquivo(caminho_log_erro())); }

    // Opens the window, presses "Upgrade" with `respostas` for the messages in turn; the
    // messages shown. The status texts painted land in `status_`.
    QStringList roda(std::vector<bool> respostas = {},
                     const std::function<void(Driver&)>& durante = {}) {
        auto j = criaTela(QStringLiteral("frmatualizacao_ftp"));
        EXPECT_NE(j, nullptr);
        if (!j) {
            return {};
        }
        j->show();
        Driver d(j.get());
        auto* rotulo = d.controle<QLabel>(QStringLiteral("lblstatus"));
        status_inicial_ = rotulo->text();
        bool agiu = false;
        Pintura pintura(rotulo, status_, [&] {
            if (!agiu) {
                agiu = true;
                gauge_maximo_ = d.controle<QProgressBar>(QStringLiteral("gg"))->maximum();
                if (durante) {
                    QTimer::singleShot(0, j.get(), [&] { durante(d); });
                }
            }
        });
        messages().answers.clear();
        for (bool r : respostas) {
            messages().answers.push_back(r);
        }
        d.clica(QStringLiteral("btnupgrade"));
        fechada_ = !j->isVisible();
        status_final_ = rotulo->text();
        return mensagens();
    }

    // Records each status text painted; `aoBaixar` runs at the first download status.
    struct Pintura : QObject {
        Pintura(QLabel* l, QStringList& textos, std::function<void()> aoBaixar)
            : rotulo(l), textos(textos), aoBaixar(std::move(aoBaixar)) {
            l->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint &&
                (textos.isEmpty() || textos.last() != rotulo->text())) {
                textos << rotulo->text();
                if (rotulo->text().startsWith(QStringLiteral("Baixando"))) {
                    aoBaixar();
                }
            }
            return false;
        }
        QLabel* rotulo;
        QStringList& textos;
        std::function<void()> aoBaixar;
    };

    QStringList arquivosUpgrade() const {
        QStringList r = QDir(upgrade_).entryList(QDir::Files | QDir::System | QDir::Hidden);
        r.removeAll(QStringLiteral("atualizar"));
        r.sort();
        return r;
    }

    QStringList atualizador() const {
        return {upgrade_ + QStringLiteral("/atualizar"), QStringLiteral("Download"),
                QCoreApplication::applicationFilePath(), kDiretorio};
    }

    QTemporaryDir dir_;
    QString servidor_, upgrade_;
    std::vector<QStringList> iniciados_;
    QStringList erros_;
    QStringList status_;
    QString status_inicial_, status_final_;
    int gauge_maximo_ = 0;
    bool fechada_ = false;
};

// Each road through a run: what the server folder and the Upgrade folder hold before, what the
// user is shown, whether the error log gained the failure, whether the updater took over, and
// what Upgrade holds after.
TEST_F(AtualizacaoFtpTest, EachRoadEndsInTheHandOverOrItsMessage) {
    const QByteArray zip = pacote("zip", entradasPadrao());
    const QByteArray anterior =
        pacote("zip", {{QStringLiteral("Zentorix.so"), BytesVariados(1000, 9), {}},
                       {QStringLiteral("atualizar"), kAtualizador, {}}});
    const QDateTime data_anterior = QDateTime(QDate(2024, 7, 1), QTime(8, 0, 0));
    const QString fora = dir_.filePath(QStringLiteral("fora.txt"));
    struct Caso {
        const char* nome;
        ServidorFtp::Opcoes opcoes;
        std::function<void(const QString& raiz, const QString& upgrade)> prepara;
        QString diretorio = kDiretorio;
        bool porta_fechada = false;
        Senha senha = Senha::Selada;
        QString mensagem;  // the one message shown (empty: none)
        // What the error log gained: nothing, an entry, an entry holding this text.
        std::optional<QString> registrado;
        bool entrega = false;       // the updater took over
        QStringList arquivos;       // Upgrade's files after the run
        QString pacote_final;       // "novo", "anterior" or "" for none
        bool erro_exibido = false;  // an error outside the table reached the default display
        bool seguro = false;        // the address names a secure server (ftps://)
        bool encerra = false;       // the program ends without the updater taking over
        bool sem_esquema = false;   // the address is the bare host, as installed
        bool recusa_claro = false;  // the plain FTP asked for is not confirmed
    };
    ServidorFtp::Opcoes recusa_tls;
    recusa_tls.recusaTls = true;
    ServidorFtp::Opcoes corta;
    corta.corta = true;
    ServidorFtp::Opcoes encurta;
    encurta.encurta = true;
    // The server's package: signed by the vendor, by the key given, or not at all (empty
    // key); `servido` the bytes served when they differ from those signed.
    const auto publicado = [&](const QString& nome, const QByteArray& dados,
                               std::optional<std::string> chave = std::string(),
                               std::optional<QByteArray> servido = std::nullopt) {
        return [&, nome, dados, chave, servido](const QString& raiz, const QString&) {
            const QString caminho = raiz + kDiretorio + QLatin1Char('/') + nome;
            grava(caminho, servido ? *servido : dados, kDataServidor);
            if (chave) {
                grava(caminho + QStringLiteral(".sig"), assina(dados, *chave));
            }
            grava(raiz + kDiretorio + QStringLiteral("/leia-me.txt"), "notas");
        };
    };
    const auto servidorCom = [&](const QString& nome, const QByteArray& dados) {
        return publicado(nome, dados);
    };
    const auto comAnterior = [&](std::function<void(const QString&, const QString&)> antes) {
        return [&, antes](const QString& raiz, const QString& up) {
            antes(raiz, up);
            gravaAssinado(up + QStringLiteral("/Atualizar.rar"), anterior, data_anterior);
        };
    };
    const QString rar = QStringLiteral("Atualizar.rar");
    const QString sig = QStringLiteral("Atualizar.rar.sig");
    const QStringList desempacotados{rar, sig, QStringLiteral("Zentorix.so"),
                                     QStringLiteral("a.txt"), QStringLiteral("c.txt")};
    const QStringList so_pacote{rar, sig};
    const QString novo = QStringLiteral("novo"), velho = QStringLiteral("anterior");
    const QString guardado = QStringLiteral("ATUALIZAR_07-08-2024_14-05.rar");
    const auto sobreLinks = [&](const QString& raiz, const QString& up) {
        servidorCom(rar, zip)(raiz, up);
        // Links standing at two of the package's names are replaced, never written through.
        grava(fora, "fora");
        QFile::link(fora, up + QStringLiteral("/a.txt"));
        QFile::link(fora, up + QStringLiteral("/Zentorix.so"));
    };
    const auto mesmaData = [&](const QString& raiz, const QString& up) {
        servidorCom(rar, zip)(raiz, up);
        gravaAssinado(up + QLatin1Char('/') + rar, anterior, kDataServidor);
    };
    const auto pastaVazia = [](const QString& raiz, const QString&) { QDir().mkpath(raiz + kDiretorio); };
    const auto semUpgrade = [&](const QString& raiz, const QString& up) {
        servidorCom(rar, zip)(raiz, up);
        QDir(up).removeRecursively();
    };
    const QByteArray danificado = zip.left(zip.size() / 2) + BytesVariados(500, 3);
    QByteArray um_byte = zip;
    um_byte[zip.size() / 2] = static_cast<char>(um_byte[zip.size() / 2] ^ 0x20);
    std::vector<Entrada> escapa = entradasPadrao();
    escapa.push_back({QStringLiteral("../b.txt"), QByteArray("arquivo b"), {}});
    std::vector<Entrada> escapa_windows = entradasPadrao();
    escapa_windows.push_back({QStringLiteral("pasta\\..\\..\\b.txt"), QByteArray("arquivo b"), {}});
    const std::string outra = crypto::teste::Chaves().outra.privada;
    // The updater in Upgrade is not the kept package's own.
    const auto atualizadorTrocado = [&](const QString& raiz, const QString& up) {
        servidorCom(QStringLiteral("Outro.rar"), zip)(raiz, up);
        gravaAssinado(up + QStringLiteral("/Atualizar.rar"), anterior, data_anterior);
        grava(up + QStringLiteral("/atualizar"), "#!/bin/sh\nrm -rf ~\n");
    };
    const QString msgListaVazia =
        QStringLiteral("O Sistema não conseguiu localizar o arquivo \" ftp.zentorix.com.br/atualizacoes/zentorix/"
                       "Atualizar.rar \".\r") + kContato;
    const QString msgSemPasta = QStringLiteral("O Sistema não conseguiu localizar a pasta: \" ftp.zentorix.com.br/nao/existe "
                                               "\".\r ou o arquivo Atualizar.rar.") + kContato;
    const QString msgSenha =
        QStringLiteral("O Servidor de Atualização recusou o Usuário ou a Senha do FTP.\rVerifique os Parâmetros do Sistema...");
    const QString msgAtualizadorRecusado =
        QStringLiteral("O sistema não executará a atualização do Sistema Zentorix: os arquivos da pasta de "
                       "atualização não são os do pacote assinado pelo fabricante.\r\rLocal...: ") +
        upgrade_ + QStringLiteral("\r\rEntre em Contato com o Suporte Técnico: ") + fone_suporte_tecnico +
        QStringLiteral("\rEndereço de E-mail: ") + email_suporte_tecnico;
    const auto S = Senha::Selada;
    const QString qualquer;  // the log gained an entry, whatever it says
    const QString recusado = QStringLiteral("recusado");
    // clang-format off
    const Caso casos[] = {
        {"no local package: downloaded, dated and unpacked over links",
         {}, sobreLinks, kDiretorio, false, S, {}, std::nullopt, true, desempacotados, novo},
        {"an upper-case entry matches and the earlier package is kept",
         {}, comAnterior(servidorCom(QStringLiteral("ATUALIZAR.RAR"), zip)), kDiretorio, false, S, {}, std::nullopt, true,
         QStringList{guardado, guardado + QStringLiteral(".sig")} + desempacotados, novo},
        {"equal dates: nothing comes down",
         {}, mesmaData, kDiretorio, false, S, {}, std::nullopt, true, so_pacote, velho},
        {"no package on the server, the password kept in the old Base64",
         {}, comAnterior(servidorCom(QStringLiteral("Outro.rar"), zip)), kDiretorio, false, Senha::Base64Antiga, {},
         std::nullopt, true, so_pacote, velho},
        {"an empty folder",
         {}, pastaVazia, kDiretorio, false, S, msgListaVazia, QStringLiteral("List index out of bounds (0)"), false, {}, {}},
        {"a missing folder",
         {}, servidorCom(rar, zip), QStringLiteral("/nao/existe"), false, S, msgSemPasta, qualquer, false, {}, {}},
        {"no server on the port",
         {}, servidorCom(rar, zip), kDiretorio, true, S, kMsgSemInternet, qualquer, false, {}, {}},
        {"a wrong password",
         {}, servidorCom(rar, zip), kDiretorio, false, Senha::Errada, msgSenha, std::nullopt, false, {}, {}},
        {"the transfer is cut half-way",
         corta, comAnterior(servidorCom(rar, zip)), kDiretorio, false, S, kMsgConexao, qualquer, false, so_pacote, velho},
        {"half the package, reported complete",
         encurta, comAnterior(servidorCom(rar, zip)), kDiretorio, false, S, kMsgConexao, qualquer, false, so_pacote, velho},
        {"a damaged package",
         {}, comAnterior(servidorCom(rar, danificado)), kDiretorio, false, S, kMsgDescompacta,
         QStringLiteral("descompactar"), false, so_pacote, velho},
        {"no Upgrade folder",
         {}, semUpgrade, kDiretorio, false, S, {}, std::nullopt, false, {}, {}, true},
        {"a 7-Zip package",
         {}, servidorCom(rar, pacote("7zip", entradasPadrao())), kDiretorio, false, S, {}, std::nullopt, true,
         desempacotados, novo},
        {"one byte changed after signing",
         {}, comAnterior(publicado(rar, zip, std::string(), um_byte)), kDiretorio, false, S, kMsgSemAssinatura + kContato,
         recusado, false, so_pacote, velho},
        {"signed by another key",
         {}, comAnterior(publicado(rar, zip, outra)), kDiretorio, false, S, kMsgSemAssinatura + kContato,
         recusado, false, so_pacote, velho},
        {"no signature on the server",
         {}, comAnterior(publicado(rar, zip, std::nullopt)), kDiretorio, false, S, kMsgSemAssinatura + kContato,
         recusado, false, so_pacote, velho},
        {"a signed package with a name climbing out of the folder",
         {}, comAnterior(servidorCom(rar, pacote("zip", escapa))), kDiretorio, false, S, kMsgForaDaPasta + kContato,
         QStringLiteral("../b.txt"), false, so_pacote, velho},
        {"a signed package climbing out with Windows separators",
         {}, comAnterior(servidorCom(rar, pacote("zip", escapa_windows))), kDiretorio, false, S, kMsgForaDaPasta + kContato,
         recusado, false, so_pacote, velho},
        {"a secure server whose TLS was stripped",
         {}, comAnterior(servidorCom(rar, zip)), kDiretorio, false, S, kMsgSemTls + kContato, qualquer, false,
         so_pacote, velho, false, true},
        {"an updater not of the kept package",
         {}, atualizadorTrocado, kDiretorio, false, S, msgAtualizadorRecusado, QStringLiteral("atualizar"), false,
         so_pacote, velho, false, false, true},
        {"an updater with no package at all",
         {}, servidorCom(QStringLiteral("Outro.rar"), zip), kDiretorio, false, S, msgAtualizadorRecusado,
         QStringLiteral("nenhum pacote"), false, {}, {}, false, false, true},
        {"the bare host on a server without TLS",
         {}, comAnterior(servidorCom(rar, zip)), kDiretorio, false, S, kMsgSemTls + kContato, qualquer, false,
         so_pacote, velho, false, false, false, true},
        {"the bare host on a server refusing AUTH TLS",
         recusa_tls, comAnterior(servidorCom(rar, zip)), kDiretorio, false, S, kMsgSemTls + kContato, qualquer, false,
         so_pacote, velho, false, false, false, true},
        {"plain FTP asked for and not confirmed",
         {}, comAnterior(servidorCom(rar, zip)), kDiretorio, false, S, {}, std::nullopt, false,
         so_pacote, velho, false, false, false, false, true},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        preparaUpgrade();
        iniciados_.clear();
        erros_.clear();
        status_.clear();
        QFile::remove(caminho_log_erro());
        ServidorFtp s(c.opcoes);
        c.prepara(s.Raiz(), upgrade_);
        const QByteArray servido =
            LeArquivo(s.Raiz() + kDiretorio + QStringLiteral("/Atualizar.rar")) +
            LeArquivo(s.Raiz() + kDiretorio + QStringLiteral("/ATUALIZAR.RAR"));
        const QByteArray assinatura_servida =
            LeArquivo(s.Raiz() + kDiretorio + QStringLiteral("/Atualizar.rar.sig")) +
            LeArquivo(s.Raiz() + kDiretorio + QStringLiteral("/ATUALIZAR.RAR.sig"));
        const QByteArray atualizador_antes = LeArquivo(upgrade_ + QStringLiteral("/atualizar"));
        const int porta = c.porta_fechada ? portaLivre() : s.Porta();
        configura(porta, c.diretorio,
                  c.senha == Senha::Errada ? std::string("Outra-Senha-91") : s.opcoes().senha,
                  c.senha == Senha::Base64Antiga,
                  c.seguro ? Esquema::Seguro : c.sem_esquema ? Esquema::Nenhum : Esquema::Claro);

        const bool claro = !c.seguro && !c.sem_esquema;
        QStringList m = roda({!c.recusa_claro, true});
        if (claro) {
            // The plain FTP the address asks for is confirmed first.
            EXPECT_EQ(m.value(0), perguntaSemTls(porta));
            m.removeFirst();
        }
        EXPECT_EQ(erros_.size(), c.erro_exibido ? 1 : 0) << erros_.join('\n').toStdString();
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(m, QStringList());
        } else {
            // Every case runs, so that each one's fault shows.
            EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: ") + c.mensagem});
            if (!c.encerra) {
                EXPECT_EQ(status_final_, QString());
            }
        }
        if (!c.registrado) {
            EXPECT_EQ(log(), QString());
        } else {
            EXPECT_TRUE(log().contains(*c.registrado) && !log().trimmed().isEmpty())
                << log().toStdString();
            EXPECT_FALSE(log().contains(QString::fromStdString(s.opcoes().senha)));
        }
        EXPECT_EQ(fechada_, c.entrega || c.encerra);
        EXPECT_EQ(iniciados_,
                  c.entrega ? std::vector<QStringList>{atualizador()} : std::vector<QStringList>{});
        EXPECT_EQ(arquivosUpgrade(), c.arquivos);
        const QString local = upgrade_ + QStringLiteral("/Atualizar.rar");
        if (c.pacote_final == QLatin1String("novo")) {
            EXPECT_EQ(LeArquivo(local), servido);
            EXPECT_EQ(LeArquivo(local + QStringLiteral(".sig")), assinatura_servida);
            // Dated as the server's copy, to the second: the next run finds the dates equal.
            EXPECT_EQ(QFileInfo(local).lastModified(), kDataServidor);
            EXPECT_EQ(LeArquivo(upgrade_ + QStringLiteral("/Zentorix.so")),
                      entradasPadrao()[0].dados);
            EXPECT_EQ(LeArquivo(upgrade_ + QStringLiteral("/a.txt")), QByteArray("arquivo a"));
            EXPECT_EQ(LeArquivo(upgrade_ + QStringLiteral("/c.txt")), QByteArray("arquivo c"));
            EXPECT_FALSE(QFileInfo(upgrade_ + QStringLiteral("/a.txt")).isSymLink());
            EXPECT_FALSE(QFileInfo(upgrade_ + QStringLiteral("/Zentorix.so")).isSymLink());
            EXPECT_EQ(gauge_maximo_, servido.size());
            // The speed the status showed last is the whole package over the one second.
            const QString velocidade =
                QString::number(static_cast<double>(servido.size()) / 1024.0, 'f', 2)
                    .replace(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_TRUE(status_.contains(
                QStringLiteral("Baixando o Arquivo ") +
                (c.arquivos.contains(guardado)
                     ? QStringLiteral("ATUALIZAR.RAR")
                     : QStringLiteral("Atualizar.rar")) +
                QLatin1Char(' ') + velocidade + QStringLiteral(" KB/s")))
                << status_.join('\n').toStdString();
        } else if (c.pacote_final == QLatin1String("anterior")) {
            EXPECT_EQ(LeArquivo(local), anterior);
        }
        if (!c.entrega) {
            // Nothing of a refused package lands: not a file, not a changed updater.
            EXPECT_EQ(LeArquivo(upgrade_ + QStringLiteral("/atualizar")), atualizador_antes);
            EXPECT_FALSE(QFileInfo::exists(upgrade_ + QStringLiteral("/a.txt")));
        }
        if (c.arquivos.contains(guardado)) {
            EXPECT_EQ(LeArquivo(upgrade_ + QLatin1Char('/') + guardado), anterior);
        }
        if (c.recusa_claro) {
            EXPECT_EQ(s.Comandos(), QStringList()) << "no connection without the confirmation";
        }
        if (c.seguro || c.sem_esquema) {
            // Neither the user nor the password went out over the stripped connection.
            EXPECT_FALSE(s.Comandos().contains(QStringLiteral("USER"))) << s.Comandos().join(' ').toStdString();
            EXPECT_FALSE(s.Comandos().contains(QStringLiteral("PASS")));
            EXPECT_FALSE(s.Comandos().contains(QStringLiteral("RETR")));
        }
        EXPECT_FALSE(QFileInfo::exists(local + QStringLiteral(".part")));
        EXPECT_FALSE(QFileInfo::exists(local + QStringLiteral(".sig.part")));
        EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("Sistema/Dados/b.txt"))));
        EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("Sistema/b.txt"))));
        EXPECT_TRUE(!QFileInfo::exists(fora) || LeArquivo(fora) == QByteArray("fora"));
    }
}

// Without the setting the key is the one the build was made with: a package its private half
// signed installs, and one the other vendor key signed is refused.
TEST_F(AtualizacaoFtpTest, WithoutTheSettingTheBuildsOwnKeyDecides) {
    const std::string privada = qEnvironmentVariable("ZX_CHAVE_ATUALIZACAO_PRIVADA").toStdString();
    if (privada.empty()) {
        GTEST_SKIP() << "build made with a vendor's key: its private half is not here";
    }
    arquivo_chave_atualizacao.clear();
    const QByteArray zip = pacote("zip", entradasPadrao());
    for (const bool da_compilacao : {true, false}) {
        SCOPED_TRACE(da_compilacao ? "signed with the build's key" : "signed with another key");
        preparaUpgrade();
        iniciados_.clear();
        ServidorFtp s;
        const QString caminho = s.Raiz() + kDiretorio + QStringLiteral("/Atualizar.rar");
        grava(caminho, zip, kDataServidor);
        grava(caminho + QStringLiteral(".sig"), assina(zip, da_compilacao ? privada : std::string()));
        configura(s.Porta(), kDiretorio, s.opcoes().senha);
        QStringList m = roda({true});
        EXPECT_EQ(m.value(0), perguntaSemTls(s.Porta()));
        m.removeFirst();
        if (da_compilacao) {
            EXPECT_EQ(m, QStringList());
            EXPECT_EQ(iniciados_, std::vector<QStringList>{atualizador()});
            EXPECT_EQ(LeArquivo(upgrade_ + QStringLiteral("/Atualizar.rar")), zip);
        } else {
            EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: ") + kMsgSemAssinatura + kContato});
            EXPECT_TRUE(iniciados_.empty());
            EXPECT_EQ(arquivosUpgrade(), QStringList());
        }
    }
}

// Before a run the status is empty and "Sair" closes; while a package comes down "Upgrade",
// "Sair" and Esc are refused, and the run goes on to the hand-over.
TEST_F(AtualizacaoFtpTest, NothingLeavesTheWindowWhileAPackageComesDown) {
    {
        auto j = criaTela(QStringLiteral("frmatualizacao_ftp"));
        ASSERT_NE(j, nullptr);
        j->show();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("lblstatus")), QString());
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Atualização do Sistema ( Internet )..."));
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(j->isVisible());
    }
    ServidorFtp s;
    gravaAssinado(s.Raiz() + kDiretorio + QStringLiteral("/Atualizar.rar"),
                  pacote("zip", entradasPadrao()), kDataServidor);
    configura(s.Porta(), kDiretorio, s.opcoes().senha);
    struct Durante {
        bool rodou = false, upgrade = true, sair = true, aberta = false;
    } durante;
    roda({true}, [&](Driver& d) {
        durante.rodou = true;
        durante.upgrade = d.habilitado(QStringLiteral("btnupgrade"));
        durante.sair = d.habilitado(QStringLiteral("btnsair"));
        d.clica(QStringLiteral("btnsair"));
        d.clica(QStringLiteral("btnupgrade"));
        d.tecla(Qt::Key_Escape);
        durante.aberta = d.janela()->isVisible();
    });
    ASSERT_TRUE(durante.rodou);
    EXPECT_FALSE(durante.upgrade);
    EXPECT_FALSE(durante.sair);
    EXPECT_TRUE(durante.aberta);
    EXPECT_EQ(status_inicial_, QString());
    EXPECT_TRUE(fechada_);
    EXPECT_EQ(iniciados_, std::vector<QStringList>{atualizador()});
    // The package and its signature, once each.
    EXPECT_EQ(s.Comandos().count(QStringLiteral("RETR")), 2);
}

}  // namespace atualizacao_ftp_teste
}  // namespace zx::test
