#pragma once
// The schema updater: update lock, version gate and stamp, the statement buffer with its
// runners and update log, the schema routines that skip what already exists, the literal batch
// runner, the cash-register update and the driver of a whole run. The updater window and the
// key generators use it; it shows nothing itself.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QFile;

namespace zx {
namespace db {
class Connection;
class Statement;
class Transaction;
}  // namespace db
namespace os {
class ServiceManager;
}

class RegistroAtualizacao;
struct PassoAtualizacao;
struct UnidadeLote;

// How to recognise a constraint that old databases know by a number (INTEG_n): the number
// differs from database to database, the table, kind and columns do not.
struct RestricaoNumerada {
    QString tabela;
    QString nome;         // INTEG_1838
    QString tipo;         // NOT NULL, PRIMARY KEY, UNIQUE, FOREIGN KEY
    QStringList colunas;  // in key order
};

struct OpcoesAtualizacao {
    bool completa = false;              // "Executar Atualização Completa"
    bool usa_impressora_fiscal = false; // a till: its own database first
    // "Atualizar o Banco de Dados do Servidor ?" on a till; no answer given means yes.
    std::function<bool()> confirma_servidor;
    // Reloads the login state after the steps (carrega_dados_sessao).
    std::function<void()> recarrega_sessao;
};

class MotorAtualizacao {
public:
    explicit MotorAtualizacao(db::Connection& principal);
    MotorAtualizacao(db::Connection& principal, const RegistroAtualizacao& registro);
    ~MotorAtualizacao();
    MotorAtualizacao(const MotorAtualizacao&) = delete;
    MotorAtualizacao& operator=(const MotorAtualizacao&) = delete;

    // --- settings -------------------------------------------------------------------------
    // The cash-register database and the file name its log header shows.
    void define_frente_caixa(db::Connection* frente_caixa, const QString& caminho);
    void define_servicos(os::ServiceManager* servicos) { servicos_ = servicos; }
    void define_relogio(std::function<QDateTime()> relogio) { relogio_ = std::move(relogio); }
    // isql and gfix of the scripts, and how long one run of them may take.
    void define_ferramentas(const QString& isql, const QString& gfix, int limite_ms);
    // Called after each entry written to the update log: the run's progress, one statement
    // at a time.
    void define_ao_registrar_log(std::function<void()> f) { ao_registrar_log_ = std::move(f); }
    // A cash-register database this run has just created: one table's consecutive column
    // changes share one transaction there too, as they do on the main database, and its
    // column additions run together as on a new main database.
    void define_frente_caixa_nova(bool nova) { frente_caixa_nova_ = nova; }
    // A main database this run has just created: a table's consecutive column additions whose
    // outcome no caller reads (see sem_resultado) wait, and run as one ALTER TABLE with the
    // next one whose outcome is read, or before anything else.
    void define_principal_nova(bool nova) { principal_nova_ = nova; }
    // Runs `passos`, whose statements' outcomes nobody reads (the log keeps each one). On a
    // database this run has just created, a table's consecutive column additions among them
    // wait to run as one statement, just before anything else touches that database; should
    // that statement fail, they run one by one, each with its own outcome, as elsewhere.
    void sem_resultado(const std::function<void()>& passos);
    // How many column additions this engine ran as part of a statement shared with others.
    int adicoes_unidas() const { return adicoes_unidas_; }
    void registra_restricao_numerada(RestricaoNumerada r) { restricoes_.push_back(std::move(r)); }
    db::Connection& principal() { return principal_; }
    // The lists this engine runs with; steps find installers by name here.
    const RegistroAtualizacao& registro() const { return registro_; }
    // The installer of that name from the trigger or the procedure list; empty when none.
    std::function<void(MotorAtualizacao&)> instalador(const QString& nome) const;
    db::Connection* frente_caixa() { return frente_caixa_; }

    // --- update lock (CAD_EMPRESA.BANCO_EM_USO of empresa_atual) ------------------------------
    // "2" says an update is running, but only while the updater that wrote it is still
    // attached: its attachment carries a mark saying who it is (station, process, start), which
    // the engine drops with the attachment. A "2" without a live mark (a killed run) counts as
    // free and is taken over.
    // True when the lock is free. With `toma`, takes it: of two updaters asking at once exactly
    // one gets true; one that already holds it gets false.
    bool verifica_banco_em_uso(bool toma);
    // Writes "1" and drops the mark, only when this updater took the lock.
    void libera_banco_em_uso();
    bool tomou_banco_em_uso() const { return tomou_bloqueio_; }
    // Who holds the lock, as the last check found it; empty when it was free.
    const QString& detentor_bloqueio() const { return detentor_; }
    // The last take found the lock left by an updater no longer attached: the message saying
    // so (also written to erros.log); empty otherwise.
    const QString& aviso_bloqueio_assumido() const { return aviso_assumido_; }

    // --- version gate and stamp -------------------------------------------------------------
    int ultima_atualizacao_ano = 0;
    int ultima_atualizacao_mes = 0;
    int ultima_atualizacao_ano_frente_caixa = 0;
    int ultima_atualizacao_mes_frente_caixa = 0;
    // Reads PARAMETRO_SISTEMA row 1; (0, 0) when a column or the row is missing or `completa`.
    void le_ultima_atualizacao(bool completa);
    void le_ultima_atualizacao_frente_caixa(bool completa);
    bool verifica_atualizacao_pendente(int ano, int mes) const;
    bool verifica_atualizacao_pendente_frente_caixa(int ano, int mes) const;
    void grava_ultima_atualizacao();
    void grava_ultima_atualizacao_frente_caixa();

    // --- companion services -----------------------------------------------------------------
    // "Parar" stops zentorix_gerenciamento and zentorix_xml_cte; anything else starts them.
    void controla_servicos_sistema(const QString& acao);

    // --- update log -------------------------------------------------------------------------
    static int obtem_largura_log_atualizacao() { return 100; }
    QString monta_cabecalho_log_banco_principal() const;
    QString monta_cabecalho_log_frente_caixa() const;
    static QString monta_linha_separadora_log();
    // "Upgrade_dd-mm-yyyy_hh-mm.txt": the update log's file name for a run at `momento`.
    static QString nome_log_atualizacao(const QDateTime& momento);
    // Creates <diretorio_servidor>/Upgrade/Upgrade_dd-mm-yyyy_hh-mm.txt, replacing a file of the
    // same name. Throws when it cannot be created.
    void abre_log_atualizacao();
    void fecha_log_atualizacao();
    const QString& caminho_log() const { return caminho_log_; }

    // --- statement buffer and runners -------------------------------------------------------
    void adiciona_linha_comando(const QString& linha, bool limpa);
    // The lines, each followed by CR LF.
    QString texto_comando() const;
    const QStringList& linhas_comando() const { return linhas_; }
    bool executa_comando_banco_principal();
    bool executa_comando_frente_caixa();
    // Opens the buffer as a query on the main database; read it with consulta().
    bool abre_consulta_comando();
    db::Statement& consulta();
    // Ends the main attachment and opens a new one, the update lock's mark renewed: what the
    // old one had compiled (triggers, procedures calling a function just redeclared) is
    // compiled afresh on first use.
    void reabre_principal();
    // Commits the column changes held together; true when the last of them stood (its own
    // statement and the commit), so a dependent unit runs only after a parent that really ran.
    bool confirma_alteracoes_pendentes();

    // --- schema routines (skip tests first; a skipped statement returns false, logs nothing) -
    // Consecutive column changes of one table share one transaction until something else
    // runs (see confirma_alteracoes_pendentes): steps test columns through this, which sees
    // them, or commit first before asking the catalogue themselves.
    bool verifica_campo_existe(const QString& tabela, const QString& campo,
                               bool frente_caixa = false) {
        return campo_existe(tabela, campo, frente_caixa);
    }
    bool executa_comando_sql(const QString& comando, bool frente_caixa = false);
    bool adiciona_campo_tabela(const QString& campo, const QString& tabela, const QString& tipo,
                               const QString& tamanho, const QString& valor_padrao,
                               const QString& nao_nulo, bool frente_caixa = false);
    void atualiza_campo_tabela(const QString& campo, const QString& tabela, const QString& valor,
                               const QString& condicao, bool frente_caixa = false);
    bool exclui_campo_tabela(const QString& campo, const QString& tabela);
    bool altera_tipo_campo(const QString& campo, const QString& tabela, const QString& tipo,
                           const QString& tamanho, bool frente_caixa = false);
    bool renomeia_campo_tabela(const QString& antigo, const QString& novo, const QString& tabela);
    bool cria_indice(const QString& indice, const QString& tabela, const QString& colunas);
    bool cria_gerador(const QString& nome);
    void adiciona_chave_estrangeira(const QString& colunas, const QString& tabela,
                                    const QString& colunas_referencia,
                                    const QString& tabela_referencia, bool frente_caixa = false);
    // Every foreign key of `tabela` to `tabela_referencia` that does not cascade deletes is
    // dropped and added again (over `colunas`) with ON DELETE CASCADE. The keys are found by
    // table, kind and referenced table, never by their generated names. True when no key
    // without the cascade is left.
    bool chave_estrangeira_em_cascata(const QString& colunas, const QString& tabela,
                                      const QString& colunas_referencia,
                                      const QString& tabela_referencia);
    bool registra_tela_sistema(const QString& nome, const QString& descricao, int modulo,
                               int rotina, bool bloqueado, bool inativo, const QString& menu);
    void altera_situacao_trigger(const QString& trigger, const QString& acao);
    void exclui_procedure_existente(const QString& nome);
    void exclui_trigger_existente(const QString& nome);
    void ativa_triggers_nota_fiscal_compra();
    void desativa_triggers_nota_fiscal_compra();
    void ativa_triggers_nota_fiscal_venda();
    void desativa_triggers_nota_fiscal_venda();

    // --- literal batches ---------------------------------------------------------------------
    void executa_lote(const std::vector<UnidadeLote>& unidades);

    // --- installers ---------------------------------------------------------------------------
    void recria_todas_triggers();
    void recria_todas_procedures();
    // Procedures, then triggers, installed once more at the end of a new database's update. An
    // object whose last statement in this run was the very same definition, which still
    // stands and calls no procedure defined after it, is not compiled again: its entry is
    // logged as the run's outcome for it.
    void reinstala_objetos_servidor();

    // --- cash register -------------------------------------------------------------------------
    void atualiza_banco_frente_caixa(bool completa);
    void cria_geradores_anuais_frente_caixa();

    // --- scripts left in Upgrade/SQL ------------------------------------------------------------
    void executa_scripts_sql_pendentes();

    // --- a whole run (the steps of "Atualizar" after the questions) -----------------------------
    void executa_atualizacao(const OpcoesAtualizacao& opcoes);

    // The names of the pending scripts, in running order.
    static const QStringList& scripts_sql();

private:
    struct Pendente;
    bool executa_texto_principal(const QString& texto);
    // A column change of `tabela` into the open group of its database's changes (a new one when
    // none is open); its entry waits for the group's commit.
    bool executa_no_grupo(const QString& tabela, const QString& texto, const QString& sql,
                          bool frente_caixa);
    // Runs the group's waiting column additions: together, or one by one when together fail.
    void executa_adiadas();
    bool adiada(const QString& tabela, const QString& campo, bool frente_caixa) const;
    // Keeps definicoes_ in step with a statement run on the main database.
    void anota_definicao(const QString& sql, bool executou);
    bool definicao_vigente(const QString& sql);
    bool executa_texto_frente_caixa(const QString& texto);
    void registra_log(const QString& texto, const QString& erro, bool frente_caixa);
    QString adapta_comando(const QString& texto, bool* pular, QString* motivo);
    void executa_unidade(const UnidadeLote& u);
    bool executa_passos(const std::vector<PassoAtualizacao>& passos, bool frente_caixa);
    bool campo_existe(const QString& tabela, const QString& campo, bool frente_caixa);
    // Length in bytes; -1 when the column does not exist.
    int tamanho_campo(const QString& tabela, const QString& campo, bool frente_caixa);
    bool tabela_tem_registros(const QString& tabela);
    int executa_ferramenta(const QString& programa, const QStringList& argumentos, QString* saida);

    db::Connection& principal_;
    db::Connection* frente_caixa_ = nullptr;
    const RegistroAtualizacao& registro_;
    os::ServiceManager* servicos_ = nullptr;
    std::function<QDateTime()> relogio_;
    QString caminho_frente_caixa_;
    QString isql_ = QStringLiteral("isql-fb");
    QString gfix_ = QStringLiteral("gfix");
    int limite_ferramenta_ms_ = 30 * 60 * 1000;
    std::vector<RestricaoNumerada> restricoes_;
    QStringList linhas_;
    QString caminho_log_;
    std::unique_ptr<QFile> log_;
    std::unique_ptr<db::Statement> consulta_;
    // The column look-up of each database, prepared once: an update asks it before every
    // column it adds or retypes.
    std::unique_ptr<db::Statement> campo_principal_;
    std::unique_ptr<db::Statement> campo_frente_caixa_;
    std::unique_ptr<Pendente> pendente_;
    // Triggers and procedures as this run last defined them ("T:NAME" / "P:NAME"), with the
    // order of their definition; an entry goes with any other statement on its object, all of
    // them with a statement that may change objects it does not name.
    struct Definicao {
        QString sql;
        long ordem = 0;
    };
    std::unordered_map<QString, Definicao> definicoes_;
    long ordem_definicao_ = 0;
    bool reaproveita_definicoes_ = false;
    bool frente_caixa_nova_ = false;
    bool principal_nova_ = false;
    bool resultado_dispensado_ = false;
    int adicoes_unidas_ = 0;
    std::vector<QString> reaproveitadas_;
    std::unique_ptr<db::Statement> definicao_valida_[2];
    std::unique_ptr<db::Statement> chamadas_procedure_;
    bool tomou_bloqueio_ = false;
    QString marca_bloqueio_;
    QString detentor_;
    QString aviso_assumido_;
    // Sets (or, without `marca`, clears) the mark on the main attachment.
    void marca_bloqueio(db::Transaction* tx, bool marca);
    void desmarca_bloqueio() noexcept;
    // After the scripts' shutdown ended every attachment: the holder's again, marked as before.
    void renova_bloqueio();
    std::function<void()> ao_registrar_log_;
};

// One unit of a literal batch.
struct UnidadeLote {
    enum class Tipo { Comando, Tela, Guarda, Rotina };
    Tipo tipo = Tipo::Comando;
    QStringList linhas;  // Comando
    QString tela, descricao;
    int modulo = 0, rotina = 0;  // Tela
    std::function<bool(MotorAtualizacao&)> guarda;   // Guarda: runs `filhas` when true
    std::function<bool(MotorAtualizacao&)> executa;  // Rotina: its result counts as success
    std::vector<UnidadeLote> filhas;  // Guarda: the block; otherwise: dependent units

    static UnidadeLote comando(QStringList linhas, std::vector<UnidadeLote> dependentes = {});
    static UnidadeLote registro_tela(QString tela, QString descricao, int modulo, int rotina);
    static UnidadeLote bloco(std::function<bool(MotorAtualizacao&)> guarda,
                             std::vector<UnidadeLote> unidades);
    static UnidadeLote chamada(std::function<bool(MotorAtualizacao&)> executa,
                               std::vector<UnidadeLote> dependentes = {});
};

// The updater open in this process (the customer-specific steps and the key generators reach
// the runners through it); empty when none.
inline MotorAtualizacao* frmatualizacao = nullptr;

}  // namespace zx
