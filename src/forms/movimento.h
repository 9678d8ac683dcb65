#pragma once
// The movement window family's record: a header row keyed by company and number with its
// lines (keyed by the header's key and SEQ), held in client datasets, locked while changed,
// numbered MAX + 1 inside the save or kept under a typed free number, and written in one
// transaction. A member declares its tables; its window adds only what differs.

#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zx {
struct EtapasGravacao;
}

namespace zx::db {
class Connection;
class Statement;
}  // namespace zx::db

namespace zx::forms {

struct DeclaracaoMovimento {
    QString tela;                      // screen name of the privilege rows
    std::string tabela;                // header table
    std::vector<std::string> chave{"EMPRESA", "NUMERO"};  // header key; the last one is numbered
    std::vector<std::string> detalhes;  // line tables: the header's key plus SEQ
    // A line table's own query (joined names, read only), by the header's key parameters; empty
    // or missing: every column of the table.
    std::vector<std::string> sql_detalhes;
    // The header's own query (names joined in are read only), by the key parameters; empty:
    // every column of the table.
    std::string sql_cabecalho;
    // Numbered from the table's generator (shown without taking it, taken inside the save)
    // instead of MAX + 1.
    bool numero_gerador = false;
    // The save posts to accounts (statement lines, balances): a row another workstation's save
    // holds is waited for and the save run again, instead of telling the clerk to save again.
    bool espera_contas = false;
    // That generator by its own name when it is not the table's (one shared by every company).
    std::string gerador;
    // The name the header's audit rows carry when it is not the table's.
    std::string tabela_historico;
};

// What the movement window needs of its record. The family's own RegistroMovimento serves
// members that only declare tables; a member whose record keeps its own datasets and apply
// (the sales invoice) hands the window its own.
class RegistroJanelaMovimento {
public:
    enum class Estado { Gravado = 0, NovoNumerado = 1, NovoDigitado = 2 };

    virtual ~RegistroJanelaMovimento() = default;

    virtual db::ClientDataSet& cabecalho() = 0;
    virtual std::size_t quantidadeDetalhes() const = 0;
    virtual db::ClientDataSet& detalhe(std::size_t i) = 0;
    virtual Estado estado() const = 0;

    // Opens the stored record with that key (the header's leading key values, the number last);
    // false when there is none (an empty record is shown).
    virtual bool abre(const std::vector<db::Value>& chave) = 0;
    // The stored record before or after the one shown, by number; false at either end.
    virtual bool anterior() = 0;
    virtual bool proximo() = 0;
    // A new record showing the next number (MAX + 1), taken again inside the save.
    virtual void novo(const std::vector<db::Value>& chaveInicial) = 0;
    // A number typed into a new record: a free one below the next stays the record's number;
    // anything else goes back to being numbered at the save. True when it was kept.
    virtual bool numeroDigitado(int numero) = 0;
    // Empties the record and releases the lock.
    virtual void limpa() = 0;

    // The stored record is held with SELECT ... WITH LOCK until the save, "Limpar" or close.
    // When another holds it, every pending change is dropped and the error passes on.
    virtual void bloqueia() = 0;
    virtual void libera() = 0;
    virtual bool bloqueado() const = 0;

    // Writes the whole record in one transaction. False, with every change still pending,
    // when the database refused a row.
    virtual bool grava() = 0;
    // The key as it stands: number taken inside the last save of a new record.
    virtual int numero() const = 0;
};

// The stored number next to `atual` below or above it under the leading key values; 0 when
// there is none.
int numero_vizinho(db::Connection& banco, const std::string& tabela, const std::vector<std::string>& chave,
                   const std::vector<db::Value>& valores, bool acima, int atual);

// Holds the stored record's header row (its `chave` columns as the header shows them). When
// another attachment holds it, the lines' and then the header's pending changes are dropped
// and the database's error passes on.
void trava_movimento(TravaRegistro& trava, const std::string& tabela, const std::vector<std::string>& chave,
                     db::ClientDataSet& cabecalho, const std::vector<db::ClientDataSet*>& linhas);

// Drops the row being edited and every pending change of the dataset (closed: nothing).
void descarta_pendentes(db::ClientDataSet& ds);

// A member's own record (its datasets, numbering and apply) as the window sees it: opened by
// key with a notice after every opening, neighbours by number under the leading key values,
// a typed free number, the header row's lock and the save's outcome. The member gives its
// datasets and the few routines of its record below.
class RegistroProprioMovimento : public RegistroJanelaMovimento {
public:
    RegistroProprioMovimento(db::Connection& banco, std::string tabela, std::vector<std::string> chave);

    std::function<void()> aoAbrir;  // after every opening of the header (stored or new)

    db::ClientDataSet& cabecalho() override { return *cabecalho_; }
    std::size_t quantidadeDetalhes() const override { return detalhes_.size(); }
    db::ClientDataSet& detalhe(std::size_t i) override { return *detalhes_.at(i); }
    Estado estado() const override { return static_cast<Estado>(*modo_); }
    bool abre(const std::vector<db::Value>& chave) override;
    bool anterior() override { return vizinho(false); }
    bool proximo() override { return vizinho(true); }
    void novo(const std::vector<db::Value>& chaveInicial) override;
    // Only called once the typed number was not found stored.
    bool numeroDigitado(int numero) override;
    void limpa() override;
    void bloqueia() override;
    void libera() override;
    bool bloqueado() const override;
    bool grava() override;
    int numero() const override;

protected:
    // The member's datasets (the lines in the order of its grids) and where its record keeps
    // the mode: 0 stored, 1 new and numbered at the save, 2 new under a typed free number.
    void usa(db::ClientDataSet& cabecalho, std::vector<db::ClientDataSet*> detalhes, int& modo);
    // Opens the stored record with that key (empty key: an empty record).
    virtual void abreChave(const std::vector<db::Value>& chave) = 0;
    virtual int proximoNumero() = 0;  // the number a new record shows
    virtual bool aplica() = 0;        // the record's own save; false when refused, all still pending
    // Every pending change dropped: the lines' and the header's by default.
    virtual void descartaPendentes();
    // The leading key values the neighbours are looked for under: the company by default.
    virtual std::vector<db::Value> chaveLider();

private:
    bool vizinho(bool acima);
    db::Connection& banco_;
    db::ClientDataSet* cabecalho_ = nullptr;
    std::vector<db::ClientDataSet*> detalhes_;
    int* modo_ = nullptr;
    std::string tabela_;
    std::vector<std::string> chave_;
    TravaRegistro trava_;
};

class RegistroMovimento : public RegistroJanelaMovimento {
public:
    RegistroMovimento(db::Connection& banco, DeclaracaoMovimento declaracao);
    ~RegistroMovimento() override;
    RegistroMovimento(const RegistroMovimento&) = delete;
    RegistroMovimento& operator=(const RegistroMovimento&) = delete;

    const DeclaracaoMovimento& declaracao() const { return d_; }
    db::ClientDataSet& cabecalho() override { return cabecalho_; }
    std::size_t quantidadeDetalhes() const override { return detalhes_.size(); }
    db::ClientDataSet& detalhe(std::size_t i) override { return *detalhes_.at(i)->cds; }
    db::Provider& provedorCabecalho() { return provider_; }
    Estado estado() const override { return estado_; }

    bool abre(const std::vector<db::Value>& chave) override;
    bool anterior() override;
    bool proximo() override;
    void novo(const std::vector<db::Value>& chaveInicial) override;
    bool numeroDigitado(int numero) override;
    void limpa() override;

    void bloqueia() override;
    void libera() override;
    bool bloqueado() const override;

    bool pendente() const;  // anything not yet saved (the "not saved" question)
    // Writes header and lines (and `extras` after them) with the header's audit row in one
    // save; a new record numbered MAX + 1 takes the next number when another workstation
    // stored its number first. False, with every change still pending, when the database
    // refused a row.
    bool grava(const std::vector<db::ClientDataSet*>& extras);
    // The same with a member's own steps inside the save's transaction.
    bool grava(const std::vector<db::ClientDataSet*>& extras, const EtapasGravacao& etapas);
    bool grava() override { return grava({}); }
    int numero() const override;

    int proximoNumero();  // MAX + 1 of the leading key, in the open transaction if any

private:
    struct Detalhe {
        std::unique_ptr<db::Provider> provider;
        std::unique_ptr<db::ClientDataSet> cds;
    };
    void abreDetalhes();
    std::string filtroChave(const std::string& alias) const;
    db::Connection& banco_;
    DeclaracaoMovimento d_;
    db::Provider provider_;
    db::ClientDataSet cabecalho_;
    std::vector<std::unique_ptr<Detalhe>> detalhes_;
    Estado estado_ = Estado::Gravado;
    int numeroGravado_ = 0;
    std::vector<db::Value> chave_;
    TravaRegistro trava_;
};

}  // namespace zx::forms
