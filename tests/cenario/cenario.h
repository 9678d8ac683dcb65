#pragma once
// The shared-server scenario: one loopback Firebird server started by the project's own set-up
// (tests/support/fbserver.sh), the current-schema databases put on it with the shared seed, and
// N workstation processes (zx_cenario_estacao) saving documents through the real windows at
// once. The scenario test and the benchmark both stand on it.

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace zx::test::cenario {

class Autoridade;
class SimuladoresPdv;

struct Configuracao {
    // The roles of each workstation (one entry per workstation, "balcao,financeiro" style). The
    // first workstation's eleventh document is a sales invoice (the kill case's save of both
    // databases).
    QStringList estacoes{QStringLiteral("balcao,pdv,gerente,compras,financeiro,oficina,transporte,cobranca,pagar,cheques"),
                         QStringLiteral("oficina,transporte,pagar,financeiro,cheques,cobranca,balcao,gerente,pdv,compras")};
    int documentos = 100;  // saved by each workstation
    unsigned semente = 1;
    int titulos = 30;     // receivable titles of the shared customer
    double estoque = 100000;  // each shared product's stock at the start
    // The workstation (index) killed in the middle of a save from its document `morre_em` on;
    // none when below 0.
    int morre = -1;
    int morre_em = 0;
    // The authority simulator's schedule of slow replies and refusals ("after:slow:seconds"),
    // empty for none.
    QString agenda_autoridade;
    // The server stopped and started again once, when the workstations together have told this
    // many saves; never when below 0.
    int reinicia_apos = -1;
    // Each till's printer simulator flushes every command to the disk, as a printer's memory
    // keeps it; off, it only writes them (a process killed still leaves them): a benchmark's
    // eight printers then share no flushes with the server's disk, which real printers don't.
    bool impressoras_duraveis = true;

    // Counts and seed from the environment where given: ZX_CENARIO_ESTACOES (roles of each
    // workstation, ';' between workstations), ZX_CENARIO_DOCUMENTOS, ZX_CENARIO_SEMENTE,
    // ZX_CENARIO_TITULOS.
    static Configuracao doAmbiente(const Configuracao& base);
    static Configuracao doAmbiente() { return doAmbiente(Configuracao()); }
};

// What one workstation process left.
struct Estacao {
    QString papeis;
    bool terminou = false;  // ended by itself within the wait
    bool normal = false;    // and not by a signal
    int codigo = -1;
    QString saida;  // its standard output
    QString erros;  // its standard error
    // One per save: role, milliseconds, conflicts retried, document.
    struct Salvo {
        QString papel;
        qint64 ms = 0;
        int conflitos = 0;
        QString documento;
        qint64 cpu_ms = -1;  // the workstation's processor time in it
        QStringList vistos;  // what each conflict told the clerk ("<what>: <messages>")
    };
    std::vector<Salvo> salvos;
    // The pieces of steps timed on their own (a bank return's files, each read), in the same
    // form: the role of the save they were part of, their kind first in `documento`, and the
    // conflicts they met among the save's.
    std::vector<Salvo> partes;
    // What its main window prepared after the login, of what the workstation ran in its last
    // days (its folder, kept from run to run of the same scenario: a desk's next day), and in how
    // many milliseconds.
    int preparadas = 0;
    qint64 preparo_ms = -1;
    bool ok() const { return terminou && normal && codigo == 0; }
};

// The loopback server: started on construction, stopped on destruction and by parar(), on
// every path.
class Servidor {
public:
    explicit Servidor(QString pasta);
    ~Servidor();
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;
    bool iniciado() const { return iniciado_; }
    QString erro() const { return erro_; }
    // The settings file the test helpers read (ZX_TEST_SERVER_ENV).
    QString ambiente() const;
    void parar();
    // Stopped and started again on the same folder, port and user; true once it answers.
    bool reinicia();

private:
    bool executa(const QStringList& argumentos, bool encaminha);
    QString pasta_;
    bool iniciado_ = false;
    QString erro_;
};

class Cenario {
public:
    // Starts the server, copies the templates onto it and writes the seed through the data
    // module (dm, logged in as the program's start-up does); the module stays attached.
    explicit Cenario(Configuracao c);
    ~Cenario();
    bool pronto() const { return pronto_; }
    QString erro() const { return erro_; }
    const Configuracao& configuracao() const { return config_; }
    QString dados() const { return dados_; }
    QString historico() const { return historico_; }
    // The seeded stock of each shared product.
    const std::map<int, double>& estoqueInicial() const { return estoque_; }
    // The authority simulator every workstation sends to.
    Autoridade& autoridade() const { return *autoridade_; }
    // The tills' printer simulators and TEF managers (none when no workstation sells there).
    const SimuladoresPdv* pdv() const { return pdv_.get(); }

    // Runs the workstations all at once and waits for each; the data module is detached while
    // they run and attached again afterwards, for the checks.
    std::vector<Estacao> roda() { return roda(config_.estacoes); }
    // The same with other workstations (roles of each) on the same databases.
    std::vector<Estacao> roda(const QStringList& papeis) { return roda(papeis, config_.documentos); }
    // The same with another count of documents saved by each.
    std::vector<Estacao> roda(const QStringList& papeis, int documentos);
    // Stops the server (the destructor does it too).
    void encerra();
    // The folder of workstation i (the i-th of a run): its configuration file and what it keeps
    // beside it from one run to the next.
    QString pastaEstacao(int i) const;
    // What the restart of the run did ("" when none was asked or it did not come).
    QString reinicio() const { return reinicio_; }

private:
    void semeia();
    Configuracao config_;
    std::unique_ptr<Servidor> servidor_;
    std::unique_ptr<Autoridade> autoridade_;
    std::unique_ptr<SimuladoresPdv> pdv_;
    QString dados_, historico_;
    std::map<int, double> estoque_;
    bool pronto_ = false;
    QString erro_;
    QString reinicio_;
};

// Every document the workstations reported saved of one kind ("nota", "baixa", "transferencia").
QStringList documentos(const std::vector<Estacao>& estacoes, const QString& tipo);
// The saves the system refused as conflicts and the clerks made again, over every workstation.
int conflitos(const std::vector<Estacao>& estacoes);

}  // namespace zx::test::cenario
