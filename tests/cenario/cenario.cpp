/*
 * Runs a shared-server scenario from start to parsed results: a script starts a Firebird server,
 * template databases are copied and seeded through `dm`, and workstation processes then work on
 * them together. `dm` and the process environment are the shared state: the constructor sets the
 * server's settings variable before it connects, and the workstations inherit it. `roda` drops
 * `dm`, launches the processes, waits for them, turns their output lines into `Estacao` records
 * and connects again. Teardown drops `dm` before the server stops.
 */
#include "cenario/cenario.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "cenario/autoridade.h"
#include "cenario/estacao.h"
#include "cenario/estacao_autoridade.h"
#include "cenario/estacao_compras.h"
#include "cenario/estacao_oficina.h"
#include "cenario/estacao_gerente.h"
#include "cenario/estacao_sped.h"
#include "cenario/reinicio_servidor.h"
#include "cenario/simuladores_pdv.h"
#include "cenario/cheques.h"
#include "cenario/cobranca.h"
#include "cenario/pagar.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"
#include "sales/fixture_nota_venda.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>
#include <utility>

namespace zx::test::cenario {
namespace {

// A file that cannot be opened gives the same empty string as an empty one, so callers cannot tell
// the two apart.
QString textoArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// A workstation's end, waited for as long as it keeps telling saves: a long day of one
// workstation goes on past one wait, one that told nothing through a whole wait is stuck (its
// own watchdog ends a single save far sooner).
bool aguardaFimSalvando(QProcess& p, const QString& saida) {
    // No file size equals -1, so the first timeout leads to another wait. With sizes 0 and 0 at
    // two timeouts the loop gives up at the second; with 0, 300, 300 at the third.
    qint64 contado = -1;
    while (!aguardaFim(p)) {
        // A new QFileInfo on each pass, because one object kept across the loop could answer with
        // its cached size.
        const qint64 agora = QFileInfo(saida).size();
        if (agora == contado) {
            return false;
        }
        contado = agora;
    }
    return true;
}

// The screens the roles work, open to the administrator.
const char* const kTelas[] = {
    "frmmov_nota_fiscal_venda",
    "frmmov_contas_receber",
    "frmmov_contas_receber_baixa_titulo_com_dinheiro",
    "frmmov_contas_receber_baixa_titulo",
    "frmmov_extrato_financeiro_transferencia",
};

}  // namespace

// Variables that are unset, do not parse or fail their check leave the value from `base`, so a
// test's own settings stand unless overridden.
Configuracao Configuracao::doAmbiente(const Configuracao& base) {
    Configuracao c = base;
    const QString estacoes = qEnvironmentVariable("ZX_CENARIO_ESTACOES");
    if (!estacoes.isEmpty()) {
        c.estacoes = estacoes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    bool ok = false;
    // Zero and negative counts are ignored here and for the titles; the seed below accepts 0.
    if (const int n = qEnvironmentVariable("ZX_CENARIO_DOCUMENTOS").toInt(&ok); ok && n > 0) {
        c.documentos = n;
    }
    if (const unsigned s = qEnvironmentVariable("ZX_CENARIO_SEMENTE").toUInt(&ok); ok) {
        c.semente = s;
    }
    if (const int t = qEnvironmentVariable("ZX_CENARIO_TITULOS").toInt(&ok); ok && t > 0) {
        c.titulos = t;
    }
    return c;
}

Servidor::Servidor(QString pasta) : pasta_(std::move(pasta)) {
    iniciado_ = executa({QStringLiteral("start"), pasta_, QStringLiteral(ZX_CENARIO_FIREBIRD_SISTEMA)}, false);
    if (!iniciado_) {
        parar();  // whatever it left half started
    }
}

Servidor::~Servidor() {
    parar();
}

QString Servidor::ambiente() const {
    return pasta_ + QStringLiteral("/server.env");
}

// Runs the script to its end and returns true on a normal exit with code 0. With `encaminha` the
// script writes straight to this process's output; without it, both its channels are merged and
// kept, and become `erro_` on failure.
bool Servidor::executa(const QStringList& argumentos, bool encaminha) {
    QProcess p;
    p.setProgram(QStringLiteral(ZX_CENARIO_FBSERVER));
    p.setArguments(argumentos);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZX_UDF_DIR"), QStringLiteral(ZX_CENARIO_UDF));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(encaminha ? QProcess::ForwardedChannels : QProcess::MergedChannels);
    p.start();
    if (!aguardaInicio(p) || !aguardaFim(p)) {
        // Covers both a script that did not start and one that outlasted the wait; the process
        // must be ended before `p` is destroyed.
        encerra(p);
        erro_ = QStringLiteral("fbserver.sh did not end");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        erro_ = QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// Runs the stop command whatever `iniciado_` says, so a half-started server is covered too. It can
// run more than once for one server: from Cenario::encerra() and again from the destructor.
void Servidor::parar() {
    executa({QStringLiteral("stop"), pasta_}, true);
    iniciado_ = false;
}

bool Servidor::reinicia() {
    iniciado_ = executa({QStringLiteral("restart"), pasta_}, false);
    return iniciado_;
}

// An early return leaves `pronto_` false and the later members null, so callers must check
// pronto() before they use autoridade() or run workstations.
Cenario::Cenario(Configuracao c) : config_(std::move(c)) {
    if (qEnvironmentVariableIsSet("ZX_TEST_SERVER_ENV")) {
        erro_ = QStringLiteral("the scenario starts its own server: run it without ZX_TEST_SERVER_ENV");
        return;
    }
    const QString pasta = QString::fromStdString(tempDir());
    servidor_ = std::make_unique<Servidor>(pasta + QStringLiteral("/servidor"));
    if (!servidor_->iniciado()) {
        erro_ = QStringLiteral("the Firebird server did not start: ") + servidor_->erro();
        return;
    }
    qputenv(kAmbientePasta, pasta.toLocal8Bit());  // where the manager leaves the reports
    // Every connection of this process, and of the workstations, goes through it.
    qputenv("ZX_TEST_SERVER_ENV", servidor_->ambiente().toLocal8Bit());
    dados_ = pasta + QStringLiteral("/DADOS.FDB");
    historico_ = pasta + QStringLiteral("/HISTORICO_SISTEMA.FDB");
    for (const auto& [de, para] : {std::pair{QStringLiteral("DADOS.FDB"), dados_},
                                   std::pair{QStringLiteral("HISTORICO_SISTEMA.FDB"), historico_}}) {
        // Without an overwrite option copy_file throws if the target exists, so two scenarios
        // cannot share one folder at the same time or in turn without clearing it.
        std::filesystem::copy_file((pastaModelo() + QLatin1Char('/') + de).toStdString(), para.toStdString());
    }
    conectaComoAdministrador(paramsFor(dados_.toStdString()), paramsFor(historico_.toStdString()));
    // Must exist before semeia(), which passes it to semeiaAutoridade().
    autoridade_ = std::make_unique<Autoridade>(config_.agenda_autoridade, pasta + QStringLiteral("/servidor_arquivos"));
    semeia();
    pdv_ = std::make_unique<SimuladoresPdv>(pasta, config_.estacoes, config_.documentos * 2,
                                            config_.impressoras_duraveis);
    if (!pdv_->erro().isEmpty()) {
        erro_ = QStringLiteral("the tills' simulators did not start: ") + pdv_->erro();
        return;
    }
    pronto_ = true;
}

Cenario::~Cenario() {
    encerra();
    pdv_.reset();
}

// Safe to repeat: deleting a null `dm` does nothing. The data module goes first, so its
// connections close while the server still answers.
void Cenario::encerra() {
    delete dm;
    dm = nullptr;
    if (servidor_) {
        servidor_->parar();
    }
    // The constructor refuses to run while this variable is set, so clearing it lets the same
    // process build another scenario.
    qunsetenv("ZX_TEST_SERVER_ENV");
}

// Needs `dm` connected and `autoridade_` built. The session data is loaded last, after the seeds
// have written their rows.
void Cenario::semeia() {
    preparaNotaVenda();
    clientesReceber();
    preparaContasReceber();
    preparaContasPagar();
    for (const int cliente : kClientesNota) {
        completaClienteNota(cliente);
    }
    dm->Firebird.execute("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL WHERE CADASTRO = 1");
    for (const char* tela : kTelas) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
    for (const int produto : kProdutos) {
        dm->Firebird.execute("UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = " +
                             std::to_string(config_.estoque) + " WHERE EMPRESA = 1 AND CADASTRO = " +
                             std::to_string(produto));
        // Kept as the starting point from which the checks work out the expected stock.
        estoque_[produto] = config_.estoque;
    }
    // The accounts open with a balance, from a line dated before the day.
    for (const int conta : kContas) {
        dm->Firebird.execute("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
                             "CREDITO, SALDO) VALUES (1, " +
                             std::to_string(conta) + ", 0, CURRENT_DATE - 1, 'SALDO INICIAL', 'ABERTURA', 0, 100000, 0)");
    }
    const QDate hoje = QDate::currentDate();
    for (int n = 1; n <= config_.titulos; ++n) {
        TituloTeste t;
        t.numero = n;
        t.valor = kValorTitulo;
        t.vencimento = hoje;
        t.cliente = kClienteTitulos;
        tituloReceber(t);
    }
    semeiaCompras();
    semeiaOficina();
    semeiaAutoridade(*autoridade_);
    semeiaPdv(config_);
    semeiaGerente();
    semeiaSped();
    semeiaCheques();
    semeiaCobranca(QFileInfo(dados_).absolutePath());
    semeiaPagar();
    carrega_dados_sessao();
}

std::vector<Estacao> Cenario::roda(const QStringList& papeis, int documentos) {
    std::vector<Estacao> estacoes(papeis.size());
    std::vector<std::unique_ptr<QProcess>> processos;
    const QString pasta = QString::fromStdString(tempDir());
    // Detached while they run: the checks read what the workstations committed, afresh.
    delete dm;
    dm = nullptr;
    // Static, so it counts runs across all scenarios of this process; it keeps the output files of
    // successive runs apart and varies their seeds.
    static int rodada = 0;
    ++rodada;
    for (int i = 0; i < papeis.size(); ++i) {
        estacoes[i].papeis = papeis[i];
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(ZX_CENARIO_ESTACAO));
        auto env = QProcessEnvironment::systemEnvironment();
        // Compares the position within this run, so a later run of the same scenario has the
        // workstation at that index killed again. The default of -1 matches none.
        if (i == config_.morre) {
            env.insert(QStringLiteral("ZX_CENARIO_MORRE_EM"), QString::number(config_.morre_em));
        }
        if (pdv_) {
            pdv_->ambiente(i, env);
        }
        // A desk of its own: its configuration file, where the program keeps what it ran.
        const QString ini = pastaEstacao(i) + QStringLiteral("/zentorix.ini");
        QDir().mkpath(pastaEstacao(i));
        // Created only when absent, so a second run finds what the first left. The file is closed
        // at the end of this block, before the process starts.
        if (QFile f(ini); !f.exists() && f.open(QIODevice::WriteOnly)) {
            f.write("[Zentorix]\n");
        }
        env.insert(QStringLiteral("ZX_INI"), ini);
        p->setProcessEnvironment(env);
        // The last argument is the workstation's seed: with `semente` 1, run 1 gives 1100 and 1101
        // to the first two workstations, and run 2 gives 1200 and 1201. Seeds within a run always
        // differ; those of neighbouring runs do up to 100 workstations.
        p->setArguments({dados_, historico_, papeis[i], QString::number(documentos),
                         QString::number(config_.semente * 1000 + rodada * 100 + i)});
        // Into files, not pipes: nothing here reads a child while it waits on another.
        p->setStandardOutputFile(pasta + QStringLiteral("/estacao_%1_%2.out").arg(rodada).arg(i));
        p->setStandardErrorFile(pasta + QStringLiteral("/estacao_%1_%2.err").arg(rodada).arg(i));
        p->start();
        processos.push_back(std::move(p));
    }
    // Comes after all the launches and before the waits below, since it needs the workstations at
    // work to count their saves.
    if (config_.reinicia_apos >= 0) {
        reinicio_ = reiniciaNoMeio(*servidor_, pasta, rodada, processos, config_.reinicia_apos);
    }
    // The processes run together; only the waiting goes in order, and one that has already ended
    // is collected at once.
    for (int i = 0; i < static_cast<int>(processos.size()); ++i) {
        QProcess& p = *processos[i];
        Estacao& e = estacoes[i];
        const bool iniciou = aguardaInicio(p);
        e.terminou = iniciou && aguardaFimSalvando(p, pasta + QStringLiteral("/estacao_%1_%2.out").arg(rodada).arg(i));
        if (!e.terminou) {
            // Qualified because the member encerra() would otherwise hide the helper that takes a
            // process.
            test::encerra(p);
        }
        e.normal = e.terminou && p.exitStatus() == QProcess::NormalExit;
        // An exit code means nothing after a crash, so -1 stands in for it.
        e.codigo = e.normal ? p.exitCode() : -1;
        e.saida = textoArquivo(pasta + QStringLiteral("/estacao_%1_%2.out").arg(rodada).arg(i));
        e.erros = textoArquivo(pasta + QStringLiteral("/estacao_%1_%2.err").arg(rodada).arg(i));
        if (!e.ok()) {
            // The engine's own words behind what the windows told, which the company's error log
            // (one for every workstation, in the server folder) keeps.
            const QString log = textoArquivo(qEnvironmentVariable(kPastaServidor) + QStringLiteral("/erros.log"));
            if (!log.isEmpty()) {
                e.erros += QStringLiteral("\nerros.log:\n") + log.right(6000);
            }
        }
        QStringList vistos;  // the conflicts of the save told next
        qsizetype vistos_parte = 0;  // those of them before the last piece
        std::size_t partes = 0;      // the pieces of steps before this save's
        // The order of lines carries meaning: conflicts and pieces come before the save they
        // belong to, its processor time after. "salvo balcao 850 1 nota 17" becomes role balcao,
        // 850 ms, one conflict and document "nota 17". Lines of other shapes are skipped.
        for (const QString& l : e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList v = l.split(QLatin1Char(' '));
            if (v.size() >= 5 && v[0] == QLatin1String("salvo")) {
                e.salvos.push_back({v[1], v[2].toLongLong(), v[3].toInt(), v.mid(4).join(QLatin1Char(' '))});
                // Hands over the conflicts gathered so far and empties the list, so the next save
                // starts with none.
                e.salvos.back().vistos = std::exchange(vistos, {});
                vistos_parte = 0;
                // A piece is told before its save, so its role is filled in here; `partes` stops
                // earlier pieces from being relabelled.
                for (; partes < e.partes.size(); ++partes) {
                    e.partes[partes].papel = v[1];
                }
            } else if (v.size() >= 5 && v[0] == QLatin1String("parte")) {
                // Takes the conflicts since the previous piece without removing them. With two
                // conflicts, a piece, one conflict, a piece and then the save, the pieces get two
                // and one, and the save gets all three.
                e.partes.push_back({QString(), v[1].toLongLong(), v[3].toInt(), v.mid(4).join(QLatin1Char(' ')),
                                    v[2].toLongLong(), vistos.mid(vistos_parte)});
                vistos_parte = vistos.size();
            } else if (v[0] == QLatin1String("conflito")) {
                // Drops the nine characters of "conflito " and keeps the message with its spaces.
                vistos << l.mid(9);
            } else if (v.size() == 3 && v[0] == QLatin1String("preparo")) {
                e.preparo_ms = v[1].toLongLong();
                e.preparadas = v[2].toInt();
            } else if (v.size() == 2 && v[0] == QLatin1String("cpu") && !e.salvos.empty()) {
                e.salvos.back().cpu_ms = v[1].toLongLong();
            }
        }
    }
    conectaComoAdministrador(paramsFor(dados_.toStdString()), paramsFor(historico_.toStdString()));
    return estacoes;
}

// Named by index and not by run, so the workstation at the same position finds its folder again in
// the next run.
QString Cenario::pastaEstacao(int i) const {
    return QFileInfo(dados_).absolutePath() + QStringLiteral("/estacao_%1").arg(i);
}

// Compares the whole first word and returns the rest: "nota 17" asked for as "nota" gives "17".
// Repeats are kept, so a number saved twice shows up twice.
QStringList documentos(const std::vector<Estacao>& estacoes, const QString& tipo) {
    QStringList r;
    for (const Estacao& e : estacoes) {
        for (const auto& s : e.salvos) {
            if (s.documento.section(QLatin1Char(' '), 0, 0) == tipo) {
                r << s.documento.section(QLatin1Char(' '), 1);
            }
        }
    }
    return r;
}

// Adds up saves and leaves `partes` out, since the conflicts of a piece are already among those of
// its save.
int conflitos(const std::vector<Estacao>& estacoes) {
    int n = 0;
    for (const Estacao& e : estacoes) {
        for (const auto& s : e.salvos) {
            n += s.conflitos;
        }
    }
    return n;
}

}  // namespace zx::test::cenario
