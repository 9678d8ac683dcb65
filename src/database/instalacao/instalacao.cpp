#include "database/instalacao/instalacao.h"

#include "database/instalacao/modelo_instalacao.h"

#include "common/arquivo_ini.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/schema/base_schema.h"
#include "database/schema/primeira_empresa.h"
#include "common/segredos.h"
#include "database/schema/senha_hash.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zx::instalacao {

QString caminho_banco_dados(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("DADOS.FDB"));
}

QString caminho_banco_historico(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("HISTORICO_SISTEMA.FDB"));
}

QString caminho_banco_frente_caixa(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("FRENTE_CAIXA.FDB"));
}

QString caminho_senha_pendente(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("Upgrade/senha_administrador"));
}

namespace {

// Test hook: ZX_INSTALACAO_MATA_EM naming a step of the installation's end kills the process
// right there with SIGKILL, as a power cut would; the tests of an interrupted installation run
// the real program with it.
void ponto(const QString& nome) {
    static const QString alvo = qEnvironmentVariable("ZX_INSTALACAO_MATA_EM");
    if (!alvo.isEmpty() && alvo == nome) {
        ::raise(SIGKILL);
    }
}

// `escrita_forcada` set: the attachment switches the database's forced writes to it.
db::ConnectionParams parametros(const QString& caminho,
                                std::optional<bool> escrita_forcada = std::nullopt) {
    db::ConnectionParams p;
    p.database = caminho.toStdString();
    p.user = "SYSDBA";
    p.forcedWrites = escrita_forcada;
    return p;
}

// A database this run made: its working file, and the attachment that made it when the caller
// goes on with it.
struct BancoCriado {
    QString provisorio;
    std::unique_ptr<db::Connection> conexao;
};

// Builds the database under a working name, which it keeps until the whole installation is
// through (conclui_bancos): an interrupted run leaves no database that a later run would take
// as done. Nothing when the database exists. With `mantem` the attachment that made it stays
// open for the update: attaching again would make the engine start the database once more.
BancoCriado cria_banco(const QString& caminho, schema::Banco banco,
                       const std::function<void(db::Connection&)>& prepara, bool mantem) {
    if (QFileInfo::exists(caminho)) {
        return {};
    }
    BancoCriado r;
    r.provisorio = caminho + QStringLiteral(".criando");
    QFile::remove(r.provisorio);
    try {
        // A new database has nothing to lose yet: every statement of the installation commits
        // on its own, and waiting for the disk each time would multiply its duration. The
        // installation switches forced writes back on when it is through. The schema and what
        // `prepara` adds are written on the attachment that creates the file.
        r.conexao = std::make_unique<db::Connection>(parametros(r.provisorio, false));
        schema::criaBancoDados(*r.conexao, banco);
        if (prepara) {
            prepara(*r.conexao);
        }
        if (!mantem) {
            r.conexao.reset();
        }
    } catch (...) {
        r.conexao.reset();
        QFile::remove(r.provisorio);
        throw;
    }
    return r;
}

// The attachment the update works on: the one that made the file, or a new one.
std::unique_ptr<db::Connection> conexao_atualizacao(BancoCriado& criado,
                                                    db::ConnectionParams params) {
    if (criado.conexao) {
        return std::move(criado.conexao);
    }
    auto c = std::make_unique<db::Connection>(std::move(params));
    c->connect();
    return c;
}

// The caller's progress bar, when it gave one, moves one step.
void avanca(const std::function<void()>& progresso) {
    if (progresso) {
        progresso();
    }
}

// Forced writes on, then the real names; the main database last, since its name is what
// tells a later run that the folder is installed.
void conclui_bancos(const QList<std::pair<QString, QString>>& provisorios,
                    const std::function<void()>& progresso) {
    for (const auto& [provisorio, caminho] : provisorios) {
        db::Connection c(parametros(provisorio, true));
        c.connect();
        c.disconnect();
        avanca(progresso);
        ponto(QStringLiteral("escrita_forcada_") + QFileInfo(caminho).fileName());
    }
    for (const auto& [provisorio, caminho] : provisorios) {
        if (!QFile::rename(provisorio, caminho)) {
            throw std::runtime_error("Cannot name the new database " + caminho.toStdString());
        }
        avanca(progresso);
        ponto(QStringLiteral("renomeado_") + QFileInfo(caminho).fileName());
    }
}

// An installation names here the databases it is making, before making them, and removes the
// file once the main database carries its real name.
QString marcador_instalacao(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("INSTALACAO_INCOMPLETA"));
}

void grava_marcador_instalacao(const QString& pasta, const QStringList& arquivos) {
    QFile f(marcador_instalacao(pasta));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write((arquivos.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 ||
        !f.flush() || ::fsync(f.handle()) != 0) {
        throw std::runtime_error("Cannot write " + f.fileName().toStdString());
    }
}

// What an interrupted installation made goes, so that the run starts it again from nothing;
// databases that were in the folder before it are not in its list and stay.
void descarta_instalacao_interrompida(const QString& pasta) {
    QFile f(marcador_instalacao(pasta));
    if (!f.exists()) {
        return;
    }
    if (!QFileInfo::exists(caminho_banco_dados(pasta))) {
        if (!f.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("Cannot read " + f.fileName().toStdString());
        }
        const QStringList nomes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        f.close();
        for (const QString& nome : nomes) {
            // Only plain file names of this folder, whatever the file holds.
            if (nome.isEmpty() || nome.contains(QLatin1Char('/')) ||
                nome.startsWith(QLatin1Char('.'))) {
                continue;
            }
            const QString caminho = QDir(pasta).filePath(nome);
            QFile::remove(caminho + QStringLiteral(".criando"));
            if (QFileInfo::exists(caminho) && !QFile::remove(caminho)) {
                throw std::runtime_error("Cannot remove the unfinished " + caminho.toStdString());
            }
        }
    }
    if (!f.remove()) {
        throw std::runtime_error("Cannot remove " + f.fileName().toStdString());
    }
}

// The made-up password, owner-only from its first byte, on disk before the folder is put in
// place: whatever kills the run after that, the next run finds it and shows it.
void grava_senha_pendente(const QString& pasta, const QString& senha) {
    const QString destino = caminho_senha_pendente(pasta);
    const QByteArray provisorio = QFile::encodeName(destino + QStringLiteral(".novo"));
    ::unlink(provisorio.constData());
    const int fd = ::open(provisorio.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const QByteArray texto = senha.toUtf8() + '\n';
    const bool ok = fd >= 0 && ::write(fd, texto.constData(), std::size_t(texto.size())) ==
                                   ssize_t(texto.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!ok || ::rename(provisorio.constData(), QFile::encodeName(destino).constData()) != 0) {
        ::unlink(provisorio.constData());
        throw std::runtime_error("Cannot write " + destino.toStdString());
    }
}

// The password an earlier run made and never got to show; empty when none. One that no longer
// opens the administrator's login (changed since) is only removed.
QString le_senha_pendente(const QString& pasta) {
    QFile f(caminho_senha_pendente(pasta));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString senha = QString::fromUtf8(f.readAll()).trimmed();
    f.close();
    db::Connection c(parametros(caminho_banco_dados(pasta)));
    c.connect();
    db::Statement st(c,
                     "SELECT FIRST 1 SENHA FROM CAD_USUARIO_SISTEMA WHERE EMPRESA = 1 AND "
                     "ADMINISTRADOR_SISTEMA = '2' ORDER BY CADASTRO");
    st.execute();
    const QString hash = st.next() ? st.field(0).asString() : QString();
    st.close();
    if (senha.isEmpty() || !schema::verificaSenha(senha, hash)) {
        f.remove();
        return {};
    }
    return senha;
}

// One preparation of a folder at a time, on this machine: the lock goes with the process, so a
// killed run never keeps the next one waiting.
class TravaPasta {
public:
    TravaPasta(const QString& pasta, const std::function<void(const QString&)>& aviso) {
        const QByteArray caminho =
            QFile::encodeName(QDir(pasta).filePath(QStringLiteral("Upgrade/atualizacao.lock")));
        fd_ = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            throw std::runtime_error("Cannot open " + caminho.toStdString());
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        if (aviso) {
            aviso(QStringLiteral("Outra execução está preparando a pasta de dados %1; aguardando "
                                 "que termine...")
                      .arg(pasta));
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                throw std::runtime_error("Cannot lock " + caminho.toStdString());
            }
        }
    }
    ~TravaPasta() { ::close(fd_); }
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

private:
    int fd_ = -1;
};

// The update lock of the updater window, taken before any step runs; one left by a run that was
// killed is taken over, saying so.
void toma_bloqueio_atualizacao(MotorAtualizacao& m,
                               const std::function<void(const QString&)>& aviso) {
    if (m.verifica_banco_em_uso(true)) {
        if (aviso && !m.aviso_bloqueio_assumido().isEmpty()) {
            aviso(m.aviso_bloqueio_assumido());
        }
        return;
    }
    throw std::runtime_error(
        QStringLiteral("O banco de dados está sendo atualizado em outra estação (bloqueio de "
                       "atualização em uso por %1); nada foi alterado. Tente de novo quando a "
                       "atualização terminar.")
            .arg(m.detentor_bloqueio())
            .toStdString());
}

// The company row signed as the company registration checks it. Unsigned, the first save of
// the company could never sign it.
void assina_empresa(db::Connection& c, int empresa) {
    const QByteArray hash = hash_empresa(c, empresa);
    if (hash.isEmpty()) {
        return;
    }
    db::Statement up(c,
                     "UPDATE CAD_EMPRESA SET HASH_MD5 = ?, HASH_MD5_QUANTIDADE = ? "
                     "WHERE CADASTRO = ?");
    up.param(0) = QString::fromLatin1(hash);
    up.param(1) = kColunasHashEmpresa;
    up.param(2) = empresa;
    up.execute();
}

// The update recreates every trigger and procedure at its start, before the steps have added
// the columns many of them read; on a new database they are installed once more at the end,
// in the same log, so that every one of them stands in its current definition. Procedures
// first: triggers call them. Most already stand so from a later step, and are left as they are.
void instala_objetos_servidor(MotorAtualizacao& m) {
    const QString log = m.caminho_log();
    const QString primeira_parte = log + QStringLiteral(".1");
    QFile::remove(primeira_parte);
    if (!QFile::rename(log, primeira_parte)) {
        throw std::runtime_error("Cannot reopen the update log " + log.toStdString());
    }
    m.abre_log_atualizacao();
    m.reinstala_objetos_servidor();
    m.fecha_log_atualizacao();
    QFile segunda(m.caminho_log());
    QFile primeira(primeira_parte);
    if (!segunda.open(QIODevice::ReadOnly) ||
        !primeira.open(QIODevice::ReadWrite | QIODevice::Append)) {
        throw std::runtime_error("Cannot complete the update log " + log.toStdString());
    }
    primeira.write(segunda.readAll());
    primeira.close();
    segunda.close();
    QFile::remove(m.caminho_log());
    if (!QFile::rename(primeira_parte, log)) {
        throw std::runtime_error("Cannot complete the update log " + log.toStdString());
    }
}

// Unlike the updater window, which runs the stored month's steps again, an installation counts a
// stamped month as done: the stamp is written only after a whole update and never passes the
// newest step, so a folder at the current version runs nothing.
bool ha_passo_pendente(MotorAtualizacao& m, const RegistroAtualizacao& registro) {
    m.le_ultima_atualizacao(false);
    m.le_ultima_atualizacao_frente_caixa(false);
    const auto depois = [](int ano, int mes, const PassoAtualizacao& p) {
        return ano < p.ano || (ano == p.ano && mes < p.mes);
    };
    for (const auto& lista : {registro.passos(), registro.passos_especificos()}) {
        for (const auto& p : lista) {
            if (depois(m.ultima_atualizacao_ano, m.ultima_atualizacao_mes, p)) {
                return true;
            }
        }
    }
    for (const auto& p : registro.passos_frente_caixa()) {
        if (depois(m.ultima_atualizacao_ano_frente_caixa, m.ultima_atualizacao_mes_frente_caixa,
                   p)) {
            return true;
        }
    }
    return false;
}

// The engine reads the data folder and the company in use from the login state.
class EstadoAtualizacao {
public:
    explicit EstadoAtualizacao(const QString& pasta)
        : servidor_(diretorio_servidor), empresa_(empresa_atual) {
        diretorio_servidor = pasta;
        empresa_atual = 1;
    }
    ~EstadoAtualizacao() {
        diretorio_servidor = servidor_;
        empresa_atual = empresa_;
    }
    EstadoAtualizacao(const EstadoAtualizacao&) = delete;
    EstadoAtualizacao& operator=(const EstadoAtualizacao&) = delete;

private:
    QString servidor_;
    int empresa_;
};

// The end of every installation: the password kept until shown, the databases under their real
// names, the folder marked installed, zentorix.ini pointed at it, the password shown.
void conclui_instalacao(const OpcoesInstalacao& opcoes, const QString& pasta,
                        const QList<std::pair<QString, QString>>& provisorios, bool nova,
                        ResultadoInstalacao& r) {
    if (!r.senha_gerada.isEmpty()) {
        grava_senha_pendente(pasta, r.senha_gerada);
        ponto(QStringLiteral("senha_guardada"));
    }
    conclui_bancos(provisorios, opcoes.progresso);
    if (nova) {
        QFile::remove(marcador_instalacao(pasta));
        avanca(opcoes.progresso);
        ponto(QStringLiteral("marcador_removido"));
    }

    if (!opcoes.arquivo_ini.isEmpty()) {
        ArquivoIni ini(opcoes.arquivo_ini);
        if (ini.le(QStringLiteral("Zentorix"), QStringLiteral("Servidor")).isEmpty()) {
            ini.grava(QStringLiteral("Zentorix"), QStringLiteral("Empresa"), QStringLiteral("1"));
            ini.grava(QStringLiteral("Zentorix"), QStringLiteral("Servidor"), pasta);
            r.ini_gravado = true;
            ponto(QStringLiteral("ini_gravado"));
        }
    }
    if (r.senha_gerada.isEmpty()) {
        r.senha_gerada = le_senha_pendente(pasta);
    }
    if (!r.senha_gerada.isEmpty()) {
        if (opcoes.mostra_senha) {
            opcoes.mostra_senha(r.senha_gerada);
            ponto(QStringLiteral("senha_mostrada"));
        }
        QFile::remove(caminho_senha_pendente(pasta));
        ponto(QStringLiteral("senha_descartada"));
    }
}

// A new folder from copies of the databases the build made by this same installation: only what
// differs from one installation to the next is done here (the administrator's salted password,
// the update log's name and the paths it names, the screens and rights the program registers).
ResultadoInstalacao instala_de_modelo(const OpcoesInstalacao& opcoes, const QString& pasta) {
    ResultadoInstalacao r;
    r.copiada = true;
    const auto provisorios = copia_bancos_modelo(opcoes.pasta_modelo, pasta);
    for (const QString& banco :
         {caminho_banco_dados(pasta), caminho_banco_historico(pasta), caminho_banco_frente_caixa(pasta)}) {
        r.bancos_criados << banco;
    }
    const auto progresso = [&](const char* passo) {
        avanca(opcoes.progresso);
        ponto(QString::fromLatin1(passo));
    };
    progresso("copiado");
    try {
        EstadoAtualizacao estado(pasta);
        db::Connection c(parametros(provisorios.last().first, false));
        c.connect();
        verifica_modulo_funcoes_servidor(c);
        const QString senha =
            schema::senhaPrimeiroAdministrador(opcoes.senha_administrador, &r.senha_gerada);
        db::Statement up(c, "UPDATE CAD_USUARIO_SISTEMA SET SENHA = ? WHERE EMPRESA = 1 AND "
                            "CADASTRO = 1");
        up.param(0) = schema::geraHashSenha(senha);
        up.execute();
        progresso("senha_definida");
        r.log_atualizacao = grava_log_modelo(opcoes.pasta_modelo, pasta);
        QFile marcador(QDir(pasta).filePath(QStringLiteral("Upgrade/Upgrade_Frente_Caixa")));
        if (!marcador.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("Cannot create " + marcador.fileName().toStdString());
        }
        progresso("log_gravado");
        r.falhas_nao_revisadas = falhas_nao_revisadas(r.log_atualizacao, QDate::currentDate().year());
        // The rights the build's installation gave on the screens its update made are part of
        // this installation too: the count told is the one the update here would tell.
        db::Statement dados(c, "SELECT COUNT(*) FROM CAD_PRIVILEGIO_ACESSO WHERE EMPRESA = 1");
        dados.execute();
        const int da_copia = dados.next() ? dados.field(0).asInteger() : 0;
        r.telas_registradas = registra_telas(c, opcoes.telas);
        r.direitos_concedidos = da_copia + concede_direitos_administrador(c, 1);
    } catch (...) {
        for (const auto& [provisorio, caminho] : provisorios) {
            QFile::remove(provisorio);
        }
        QFile::remove(marcador_instalacao(pasta));
        throw;
    }
    conclui_instalacao(opcoes, pasta, provisorios, true, r);
    return r;
}

}  // namespace

ResultadoInstalacao prepara_pasta_dados(const OpcoesInstalacao& opcoes,
                                        const RegistroAtualizacao& registro) {
    if (opcoes.pasta.trimmed().isEmpty()) {
        throw std::runtime_error("No data folder given");
    }
    const QString pasta = QDir(opcoes.pasta).absolutePath();
    if (!QDir().mkpath(pasta) || !QDir(pasta).mkpath(QStringLiteral("Upgrade"))) {
        throw std::runtime_error("Cannot create the data folder " + pasta.toStdString());
    }
    // This machine holds the databases: the installation's secrets key is made here, once.
    cria_chave_segredos();
    const TravaPasta trava(pasta, opcoes.aviso);
    descarta_instalacao_interrompida(pasta);
    ResultadoInstalacao r;
    const QString dados = caminho_banco_dados(pasta);
    const QString historico = caminho_banco_historico(pasta);
    const QString caixa = caminho_banco_frente_caixa(pasta);
    const bool nova = !QFileInfo::exists(dados);
    if (nova) {
        // A password file left by an installation started again from nothing opens nothing.
        QFile::remove(caminho_senha_pendente(pasta));
        QStringList arquivos;
        for (const QString& banco : {historico, caixa, dados}) {
            if (!QFileInfo::exists(banco)) {
                arquivos << QFileInfo(banco).fileName();
            }
        }
        grava_marcador_instalacao(pasta, arquivos);
        avanca(opcoes.progresso);
        // Scripts waiting in the folder would run within the update: only the update knows them.
        if (arquivos.size() == 3 && !QDir(pasta).exists(QStringLiteral("Upgrade/SQL")) &&
            motivo_modelo_inutil(opcoes.pasta_modelo, registro).isEmpty()) {
            return instala_de_modelo(opcoes, pasta);
        }
    }

    schema::PrimeiraEmpresa empresa;
    empresa.senhaAdministrador = opcoes.senha_administrador;
    // The three files are independent: the two small ones are made beside the main one.
    auto historico_novo = std::async(std::launch::async, [&] {
        return cria_banco(
            historico, schema::Banco::HistoricoSistema,
            [](db::Connection& c) { schema::criaGeradorHistorico(c, 1); }, false);
    });
    auto caixa_nova_f = std::async(std::launch::async, [&] {
        return cria_banco(caixa, schema::Banco::FrenteCaixa, {}, true);
    });
    BancoCriado dados_criado;
    try {
        dados_criado = cria_banco(
            dados, schema::Banco::Dados,
            [&](db::Connection& c) {
                // The external routines where the engine serves them: the steps' hashing
                // UPDATEs and every later trigger call cost far less through them.
                declara_funcoes_servidor(c);
                r.senha_gerada = schema::criaPrimeiraEmpresa(c, empresa).senhaGerada;
            },
            true);
    } catch (...) {
        for (auto* f : {&historico_novo, &caixa_nova_f}) {
            try {
                BancoCriado b = f->get();
                b.conexao.reset();
                QFile::remove(b.provisorio);
            } catch (...) {
                // The main database's failure is the one reported.
            }
        }
        throw;
    }
    const QString historico_provisorio = historico_novo.get().provisorio;
    BancoCriado caixa_criada = caixa_nova_f.get();
    const QString caixa_provisoria = caixa_criada.provisorio;
    const QString dados_provisorio = dados_criado.provisorio;
    avanca(opcoes.progresso);
    // Working files in the order they get their real names, the main database last.
    QList<std::pair<QString, QString>> provisorios;
    for (const auto& [provisorio, caminho] :
         {std::pair{historico_provisorio, historico}, std::pair{caixa_provisoria, caixa},
          std::pair{dados_provisorio, dados}}) {
        if (!provisorio.isEmpty()) {
            provisorios.append({provisorio, caminho});
        }
    }
    for (const auto& [provisorio, caminho] :
         {std::pair{dados_provisorio, dados}, std::pair{historico_provisorio, historico},
          std::pair{caixa_provisoria, caixa}}) {
        if (!provisorio.isEmpty()) {
            r.bancos_criados << caminho;
        }
    }
    const auto em_uso = [&](const QString& caminho, const QString& provisorio) {
        return provisorio.isEmpty() ? caminho : provisorio;
    };
    const bool caixa_nova = !caixa_provisoria.isEmpty();

    // A main database never stamped is an installation made before working names, interrupted:
    // it runs the whole update and is finished like a new one, with forced writes off until
    // the end. A database in use keeps its forced writes as they are.
    bool instalando = nova;
    if (!nova) {
        db::Connection c(parametros(dados));
        c.connect();
        MotorAtualizacao leitura(c);
        leitura.le_ultima_atualizacao(false);
        instalando = leitura.ultima_atualizacao_ano == 0 && leitura.ultima_atualizacao_mes == 0;
    }
    const auto escrita = [](bool nova_ou_instalando) {
        return nova_ou_instalando ? std::optional(false) : std::nullopt;
    };
    std::exception_ptr falha;
    try {
        EstadoAtualizacao estado(pasta);
        // Moved into this block: they are closed when it ends, before the files are renamed.
        const auto principal_aberta = conexao_atualizacao(
            dados_criado, parametros(em_uso(dados, dados_provisorio), escrita(instalando)));
        db::Connection& principal = *principal_aberta;
        const auto frente_caixa = conexao_atualizacao(
            caixa_criada,
            parametros(em_uso(caixa, caixa_provisoria), escrita(instalando || caixa_nova)));
        MotorAtualizacao m(principal, registro);
        m.define_frente_caixa_nova(caixa_nova && opcoes.commits_agrupados);
        m.define_principal_nova(!dados_provisorio.isEmpty() && opcoes.commits_agrupados);
        m.define_frente_caixa(frente_caixa.get(), caixa);
        m.define_ao_registrar_log([&] {
            avanca(opcoes.progresso);
            ponto(QStringLiteral("atualizando"));
        });
        if (instalando || caixa_nova || ha_passo_pendente(m, registro)) {
            verifica_modulo_funcoes_servidor(principal);
            toma_bloqueio_atualizacao(m, opcoes.aviso);
            try {
                OpcoesAtualizacao o;
                o.completa = instalando;
                o.usa_impressora_fiscal = true;  // this folder holds the cash-register database too
                m.executa_atualizacao(o);
                r.log_atualizacao = m.caminho_log();
                avanca(opcoes.progresso);
                ponto(QStringLiteral("atualizado"));
                if (instalando) {
                    instala_objetos_servidor(m);
                    avanca(opcoes.progresso);
                    ponto(QStringLiteral("objetos_servidor"));
                    assina_empresa(principal, 1);
                    avanca(opcoes.progresso);
                    ponto(QStringLiteral("empresa_assinada"));
                    r.falhas_nao_revisadas =
                        falhas_nao_revisadas(r.log_atualizacao, QDate::currentDate().year());
                }
            } catch (...) {
                m.libera_banco_em_uso();
                throw;
            }
            m.libera_banco_em_uso();
            r.adicoes_unidas = m.adicoes_unidas();
        }
        r.telas_registradas = registra_telas(principal, opcoes.telas);
        r.direitos_concedidos = concede_direitos_administrador(principal, 1);
    } catch (...) {
        falha = std::current_exception();
    }
    // An attachment the update did not take is not left open on a file about to be renamed.
    dados_criado.conexao.reset();
    caixa_criada.conexao.reset();
    if (falha && nova) {
        // Nothing of a failed installation stays; the next run starts it again.
        for (const auto& [provisorio, caminho] : provisorios) {
            QFile::remove(provisorio);
        }
        QFile::remove(marcador_instalacao(pasta));
        std::rethrow_exception(falha);
    }
    if ((instalando && !nova) || caixa_nova) {
        // Forced writes on again, whatever happened. A working file gets them when it takes its
        // real name (conclui_bancos), or goes away with a failure: one attachment less each.
        for (const QString& banco : {dados, historico, caixa}) {
            if (std::none_of(provisorios.begin(), provisorios.end(),
                             [&](const auto& b) { return b.second == banco; })) {
                db::Connection(parametros(banco, true)).connect();
            }
        }
    }
    if (falha) {
        for (const auto& [provisorio, caminho] : provisorios) {
            QFile::remove(provisorio);
        }
        std::rethrow_exception(falha);
    }
    conclui_instalacao(opcoes, pasta, provisorios, nova, r);
    return r;
}

}  // namespace zx::instalacao
