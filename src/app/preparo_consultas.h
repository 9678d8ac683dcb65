#pragma once
// The reads and writes a workstation ran in its last sessions, prepared again on the server
// after its next login: the server compiles each text once per attachment, and without this
// the first save of each kind in a day waits on that compilation (on a shared server, with
// every workstation compiling the same texts as its day starts). Only prepared, never run.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zx {

namespace db {
class Connection;
}

// Beside the workstation's configuration file, which is its own; none while that file does not
// exist (a process without a configuration keeps no texts).
QString arquivo_consultas_estacao();

// The connections by a name of their own, the name the file keeps their texts under.
using ConexoesPreparo = std::vector<std::pair<QString, db::Connection*>>;
// The data modules' attached connections, asked each time: a module made again holds new ones.
ConexoesPreparo conexoes_estacao();

class PreparoConsultas : public QObject {
public:
    explicit PreparoConsultas(QString arquivo, std::function<ConexoesPreparo()> conexoes = conexoes_estacao,
                              QObject* parent = nullptr);

    // After the texts, what else a workstation's first use would wait on (the report engine's
    // faces), one step a turn of the event loop.
    void depois(std::function<void()> passo) { passos_.push_back(std::move(passo)); }
    // Reads the file and prepares its texts a few at a time from the event loop, so the window
    // answers the clerk meanwhile, then runs the steps; `ao_concluir` runs once all are done.
    void inicia(std::function<void()> ao_concluir = {});
    bool concluido() const { return concluido_; }
    // While another thread uses the connections, nothing is prepared; it goes on after.
    void suspende(bool suspende);
    int preparadas() const { return preparadas_; }

    // Keeps the texts each connection used this session, then those of the file used in one of
    // the sessions before (up to kSessoesGuardadas), replacing the file whole. A connection that
    // ran nothing this session keeps the file's texts as they stood.
    void grava() const;

    static constexpr int kSessoesGuardadas = 5;
    static constexpr int kTextosPorConexao = 1024;

private:
    struct Texto {
        std::string sql;
        int sessoes_sem_uso = 0;
    };
    void le();
    void prepara_parte();
    void agenda();

    QString arquivo_;
    std::function<ConexoesPreparo()> conexoes_;
    std::map<QString, std::vector<Texto>> lidos_;  // by connection, as in the file
    std::vector<std::pair<QString, std::string>> fila_;  // what is left to prepare
    std::size_t proximo_ = 0;
    int preparadas_ = 0;
    bool concluido_ = false;
    bool suspenso_ = false, agendado_ = false;
    std::vector<std::function<void()>> passos_;
    std::function<void()> ao_concluir_;
};

}  // namespace zx
