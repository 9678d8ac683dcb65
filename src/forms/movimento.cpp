/*
 * Keeps a header row and its lines in client datasets and carries them from opening, through lock
 * and edit, to the save. RegistroMovimento builds its own datasets from a declaration;
 * RegistroProprioMovimento works on datasets and a mode that a subclass hands over through usa,
 * which must run before a record is opened. Both find neighbours with numero_vizinho and lock the
 * header through trava_movimento. The state steers the flow: a stored record is locked, while a
 * new one numbered at the save gets its number as the header is applied.
 */
#include "forms/movimento.h"

#include "common/geradores.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace zx::forms {

// Ties the providers to their datasets and installs the hooks that number and audit the rows. The
// hooks capture this, so the object must stay where it was built.
RegistroMovimento::RegistroMovimento(db::Connection& banco, DeclaracaoMovimento declaracao)
    : banco_(banco), d_(std::move(declaracao)), provider_(banco, d_.tabela), trava_(banco) {
    provider_.setSql(d_.sql_cabecalho.empty() ? "SELECT * FROM " + d_.tabela + filtroChave("") : d_.sql_cabecalho);
    cabecalho_.setProvider(&provider_);
    registra_tratamento_erro(cabecalho_);
    for (std::size_t i = 0; i < d_.detalhes.size(); ++i) {
        const std::string& t = d_.detalhes[i];
        auto det = std::make_unique<Detalhe>();
        det->provider = std::make_unique<db::Provider>(banco, t);
        // sql_detalhes may be shorter than detalhes, hence the index test. A query of its own must
        // use the key's column names as parameters, since abreDetalhes binds by them.
        const bool propria = i < d_.sql_detalhes.size() && !d_.sql_detalhes[i].empty();
        det->provider->setSql(propria ? d_.sql_detalhes[i] : "SELECT * FROM " + t + filtroChave("") + " ORDER BY SEQ");
        det->cds = std::make_unique<db::ClientDataSet>();
        det->cds->setProvider(det->provider.get());
        registra_tratamento_erro(*det->cds);
        // New lines follow the number the header takes inside the save.
        det->provider->beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            if (kind == db::UpdateKind::Insert && estado_ == Estado::NovoNumerado) {
                delta.setNewValue(d_.chave.back(), numeroGravado_);
            }
        };
        detalhes_.push_back(std::move(det));
    }
    // Runs for the header row inside the save. It leaves in numeroGravado_ the number the lines'
    // hooks copy, so the header must be applied before them. A repeated save passes here again
    // still as NovoNumerado and reads a fresh number.
    provider_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        if (kind == db::UpdateKind::Insert && estado_ == Estado::NovoNumerado) {
            numeroGravado_ = d_.numero_gerador
                                 ? static_cast<int>(gera_proximo_codigo(
                                       banco_, QString::fromStdString(d_.gerador.empty() ? d_.tabela : d_.gerador)))
                                 : proximoNumero();
            delta.setNewValue(d_.chave.back(), numeroGravado_);
        } else {
            // A stored header, or a new one under a typed number, keeps the number it already
            // carries.
            numeroGravado_ = delta.newValue(d_.chave.back()).asInteger();
        }
        // The header's change is audited with the number it is stored under.
        monta_historico_alteracoes(delta);
        const std::string& historico = d_.tabela_historico.empty() ? d_.tabela : d_.tabela_historico;
        grava_historico_sistema(QString::fromStdString(historico), static_cast<int>(kind));
    };
}

RegistroMovimento::~RegistroMovimento() {
    libera();
}

// For the default key this gives " WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO". The alias goes
// before the column only, never into the parameter name, and must bring its own dot.
std::string RegistroMovimento::filtroChave(const std::string& alias) const {
    std::string w;
    for (const std::string& c : d_.chave) {
        w += (w.empty() ? " WHERE " : " AND ") + alias + c + " = :" + c;
    }
    return w;
}

// Reads the lines again under chave_, so chave_ must be set first. Each dataset is closed before
// its parameters change and opened afterwards to fetch the new key's rows.
void RegistroMovimento::abreDetalhes() {
    for (auto& det : detalhes_) {
        det->cds->close();
        for (std::size_t i = 0; i < d_.chave.size(); ++i) {
            det->provider->param(d_.chave[i]) = i < chave_.size() ? chave_[i] : db::Value(0);
        }
        det->cds->open();
    }
}

// Values match the key columns by position, and a missing one is bound as 0. The state becomes
// Gravado even when no row is found, so callers must go by the result or by the empty header.
bool RegistroMovimento::abre(const std::vector<db::Value>& chave) {
    libera();
    chave_ = chave;
    cabecalho_.close();
    for (std::size_t i = 0; i < d_.chave.size(); ++i) {
        provider_.param(d_.chave[i]) = i < chave_.size() ? chave_[i] : db::Value(0);
    }
    cabecalho_.open();
    abreDetalhes();
    estado_ = Estado::Gravado;
    return !cabecalho_.isEmpty();
}

// With a generator the next code is only consulted here; the header's hook is what takes it.
// Otherwise the result is the highest stored number under the leading key values plus one: 41
// gives 42.
int RegistroMovimento::proximoNumero() {
    if (d_.numero_gerador) {
        return static_cast<int>(
            consulta_proximo_codigo(banco_, QString::fromStdString(d_.gerador.empty() ? d_.tabela : d_.gerador)));
    }
    std::string sql = "SELECT MAX(" + d_.chave.back() + ") FROM " + d_.tabela;
    for (std::size_t i = 0; i + 1 < d_.chave.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + d_.chave[i] + " = :" + d_.chave[i];
    }
    // Inside a save the query joins the open transaction, so it also sees what that save has
    // already written.
    db::Statement st(banco_, sql, banco_.inTransaction() ? &banco_.defaultTransaction() : nullptr);
    for (std::size_t i = 0; i + 1 < d_.chave.size(); ++i) {
        st.param(d_.chave[i]) = i < chave_.size() ? chave_[i] : db::Value(0);
    }
    st.execute();
    const int maior = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return maior + 1;
}

int numero_vizinho(db::Connection& banco, const std::string& tabela, const std::vector<std::string>& chave,
                   const std::vector<db::Value>& valores, bool acima, int atual) {
    // MIN above walks the ascending key index from the number; MAX below would read every key
    // under it, so the previous one is first looked for in windows growing below the number.
    const auto busca = [&](int desde) {
        // Every key column but the last is compared for equality, so the search stays within one
        // company when the key is company and number.
        std::string sql = std::string("SELECT ") + (acima ? "MIN(" : "MAX(") + chave.back() + ") FROM " + tabela +
                          " WHERE " + chave.back() + (acima ? " > :N" : " < :N");
        if (desde > 0) {
            sql += " AND " + chave.back() + " >= :DESDE";
        }
        for (std::size_t i = 0; i + 1 < chave.size(); ++i) {
            sql += " AND " + chave[i] + " = :" + chave[i];
        }
        db::Statement st(banco, sql);
        st.param("N") = atual;
        if (desde > 0) {
            st.param("DESDE") = desde;
        }
        for (std::size_t i = 0; i + 1 < chave.size(); ++i) {
            st.param(chave[i]) = i < valores.size() ? valores[i] : db::Value(0);
        }
        st.execute();
        // MIN and MAX return one row holding null when nothing matches; that becomes 0, the mark
        // for "no neighbour".
        const int achado = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
        st.close();
        return achado;
    };
    if (!acima) {
        // From 5000 the windows start at 4936 (5000 - 64) and then at 904 (5000 - 4096); the next
        // width, 262144, exceeds the number and ends the loop. A hit in a window is already the
        // nearest number, as MAX picks the highest below.
        for (long janela = 64; janela < atual; janela *= 64) {
            if (const int n = busca(static_cast<int>(atual - janela)); n != 0) {
                return n;
            }
        }
    }
    // The search without a lower bound settles it: it serves the upward case, small numbers and
    // gaps wider than the windows tried.
    return busca(0);
}

bool RegistroMovimento::anterior() {
    // With no record shown the search starts from the next free number, so going back lands on the
    // last stored one.
    const int atual = cabecalho_.isEmpty() ? proximoNumero() : numero();
    const int n = numero_vizinho(banco_, d_.tabela, d_.chave, chave_, false, atual);
    if (n == 0) {
        return false;
    }
    std::vector<db::Value> k(chave_.begin(), chave_.begin() + static_cast<long>(d_.chave.size() - 1));
    k.emplace_back(n);
    return abre(k);
}

bool RegistroMovimento::proximo() {
    // With no row shown numero() is 0, so the search returns the lowest stored number above it.
    const int n = numero_vizinho(banco_, d_.tabela, d_.chave, chave_, true, numero());
    if (n == 0) {
        return false;
    }
    std::vector<db::Value> k(chave_.begin(), chave_.begin() + static_cast<long>(d_.chave.size() - 1));
    k.emplace_back(n);
    return abre(k);
}

// Opens on an unmatched key to get empty datasets, then appends the header row. The state and
// chave_ are set after abre because abre overwrites both, and proximoNumero needs the leading
// values in chave_.
void RegistroMovimento::novo(const std::vector<db::Value>& chaveInicial) {
    std::vector<db::Value> vazia = chaveInicial;
    vazia.resize(d_.chave.size());
    abre(vazia);  // nothing stored under number 0: an empty record
    chave_ = chaveInicial;
    estado_ = Estado::NovoNumerado;
    cabecalho_.append();
    for (std::size_t i = 0; i + 1 < d_.chave.size() && i < chaveInicial.size(); ++i) {
        cabecalho_.fieldByName(d_.chave[i]).setValue(chaveInicial[i]);
    }
    cabecalho_.fieldByName(d_.chave.back()).setValue(proximoNumero());
}

// If the next number is 11, a typed 7 is kept when no row has it; a stored 7, a 0 or a 15 puts 11
// back. The state changes with the number, as it tells the save whether to renumber.
bool RegistroMovimento::numeroDigitado(int numero) {
    if (estado_ == Estado::Gravado) {
        return false;
    }
    const int proximo = proximoNumero();
    // Only a number below the next can be a gap, so the table is queried for those alone.
    bool livre = numero > 0 && numero < proximo;
    if (livre) {
        std::string sql = "SELECT COUNT(*) FROM " + d_.tabela + filtroChave("");
        db::Statement st(banco_, sql);
        for (std::size_t i = 0; i + 1 < d_.chave.size(); ++i) {
            st.param(d_.chave[i]) = i < chave_.size() ? chave_[i] : db::Value(0);
        }
        st.param(d_.chave.back()) = numero;
        st.execute();
        livre = st.next() && st.field(0).asInteger() == 0;
        st.close();
    }
    estado_ = livre ? Estado::NovoDigitado : Estado::NovoNumerado;
    cabecalho_.fieldByName(d_.chave.back()).setValue(livre ? numero : proximo);
    return livre;
}

// Cancels rows in edit before closing. With chave_ empty, later searches bind 0 for the leading
// key values until a record is opened or begun.
void RegistroMovimento::limpa() {
    libera();
    for (auto& det : detalhes_) {
        det->cds->cancel();
        det->cds->close();
    }
    cabecalho_.cancel();
    cabecalho_.close();
    estado_ = Estado::Gravado;
    chave_.clear();
}

// The row in edit is cancelled first, then the changes already posted to the dataset but not yet
// saved are undone.
void descarta_pendentes(db::ClientDataSet& ds) {
    if (ds.active()) {
        ds.cancel();
        if (ds.changeCount() > 0) {
            ds.cancelUpdates();
        }
    }
}

// Lets go of the previous lock first, so a failed attempt leaves the earlier record unlocked too.
// The lock's key comes from the header's current field values, which needs a header row.
void trava_movimento(TravaRegistro& trava, const std::string& tabela, const std::vector<std::string>& chave,
                     db::ClientDataSet& cabecalho, const std::vector<db::ClientDataSet*>& linhas) {
    trava.libera();
    try {
        TravaRegistro::Chaves chaves;
        for (const std::string& c : chave) {
            chaves.emplace_back(c, cabecalho.fieldByName(c).value());
        }
        trava.trava(tabela, chaves);
    } catch (const db::Error&) {
        // Another workstation holds the record: nothing typed here may be saved over it.
        for (db::ClientDataSet* l : linhas) {
            descarta_pendentes(*l);
        }
        descarta_pendentes(cabecalho);
        throw;
    }
}

// A new record has no stored row to hold, so only a stored, non-empty one is locked. The lines are
// passed last table first, the order in which they are dropped if the lock fails.
void RegistroMovimento::bloqueia() {
    if (estado_ != Estado::Gravado || cabecalho_.isEmpty()) {
        return;
    }
    std::vector<db::ClientDataSet*> linhas;
    for (auto it = detalhes_.rbegin(); it != detalhes_.rend(); ++it) {
        linhas.push_back((*it)->cds.get());
    }
    trava_movimento(trava_, d_.tabela, d_.chave, cabecalho_, linhas);
}

void RegistroMovimento::libera() {
    trava_.libera();
}

bool RegistroMovimento::bloqueado() const {
    return trava_.travado();
}

// A row still being edited or inserted counts too, since changeCount alone may not show it before
// it is posted.
bool RegistroMovimento::pendente() const {
    const auto muda = [](const db::ClientDataSet& c) {
        auto& ds = const_cast<db::ClientDataSet&>(c);
        return ds.active() && (ds.changeCount() > 0 || ds.state() == db::ClientDataSet::State::Edit ||
                               ds.state() == db::ClientDataSet::State::Insert);
    };
    if (muda(cabecalho_)) {
        return true;
    }
    for (const auto& det : detalhes_) {
        if (muda(*det->cds)) {
            return true;
        }
    }
    return false;
}

// Gives 0 when the dataset is closed or has no row; a row being inserted counts even if the
// dataset still reports itself empty.
int RegistroMovimento::numero() const {
    auto& c = const_cast<db::ClientDataSet&>(cabecalho_);
    const bool linha = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    return linha ? c.fieldByName(d_.chave.back()).asInteger() : 0;
}

bool RegistroMovimento::grava(const std::vector<db::ClientDataSet*>& extras) {
    return grava(extras, EtapasGravacao{});
}

// The state becomes Gravado only after success, because the hooks read it during the apply and a
// refused new record must remain new.
bool RegistroMovimento::grava(const std::vector<db::ClientDataSet*>& extras, const EtapasGravacao& etapas) {
    // The lock ends just before the apply, which takes the rows itself.
    libera();
    std::vector<db::ClientDataSet*> todos{&cabecalho_};
    for (auto& det : detalhes_) {
        todos.push_back(det->cds.get());
    }
    todos.insert(todos.end(), extras.begin(), extras.end());
    const Estado antes = estado_;
    // A number read as MAX + 1 may be stored by another workstation first: the save then runs
    // again with the next one.
    const bool maximo = estado_ == Estado::NovoNumerado && !d_.numero_gerador;
    // The default number of attempts applies when the number is read as MAX + 1 or accounts are
    // posted; any other save runs once. chave_lida is set for the MAX + 1 case alone.
    RepeticaoGravacao repeticao{maximo || d_.espera_contas ? RepeticaoGravacao{}.tentativas : 1};
    repeticao.chave_lida = maximo;
    if (!salva_alteracoes(banco_, todos, repeticao, etapas)) {
        estado_ = antes;
        return false;
    }
    estado_ = Estado::Gravado;
    // The number taken in the save may differ from the one shown before, so the key is read back
    // from the header.
    chave_.clear();
    for (const std::string& c : d_.chave) {
        chave_.push_back(cabecalho_.fieldByName(c).value());
    }
    return true;
}

RegistroProprioMovimento::RegistroProprioMovimento(db::Connection& banco, std::string tabela,
                                                   std::vector<std::string> chave)
    : banco_(banco), tabela_(std::move(tabela)), chave_(std::move(chave)), trava_(banco) {}

// Keeps only pointers: the datasets and the mode variable belong to the caller and must outlive
// their use here. The mode is shared, so a change on either side is seen by both.
void RegistroProprioMovimento::usa(db::ClientDataSet& cabecalho, std::vector<db::ClientDataSet*> detalhes, int& modo) {
    cabecalho_ = &cabecalho;
    detalhes_ = std::move(detalhes);
    modo_ = &modo;
}

bool RegistroProprioMovimento::abre(const std::vector<db::Value>& chave) {
    libera();
    abreChave(chave);
    *modo_ = 0;
    if (aoAbrir) {
        aoAbrir();
    }
    return !cabecalho().isEmpty();
}

// The leading key values are filled in before proximoNumero runs, and aoAbrir is called last, when
// the row already shows its whole key.
void RegistroProprioMovimento::novo(const std::vector<db::Value>& chaveInicial) {
    libera();
    abreChave({});
    *modo_ = 1;
    db::ClientDataSet& c = cabecalho();
    c.append();
    for (std::size_t i = 0; i + 1 < chave_.size(); ++i) {
        c.fieldByName(chave_[i]).setValue(i < chaveInicial.size() ? chaveInicial[i] : db::Value(0));
    }
    c.fieldByName(chave_.back()).setValue(proximoNumero());
    if (aoAbrir) {
        aoAbrir();
    }
}

// Makes no query for the typed number, as the caller has already looked for it. With 11 as the
// next number, 7 sets mode 2 and stays, while 15 sets mode 1 and becomes 11.
bool RegistroProprioMovimento::numeroDigitado(int numero) {
    const int proximo = proximoNumero();
    const bool livre = numero > 0 && numero < proximo;
    *modo_ = livre ? 2 : 1;
    cabecalho().fieldByName(chave_.back()).setValue(livre ? numero : proximo);
    return livre;
}

void RegistroProprioMovimento::descartaPendentes() {
    // Counts down without the unsigned index passing zero: three tables give 2, 1, 0, and none
    // skips the loop.
    for (std::size_t i = quantidadeDetalhes(); i-- > 0;) {
        descarta_pendentes(detalhe(i));
    }
    descarta_pendentes(cabecalho());
}

// Unlike RegistroMovimento, leaves the datasets open and the mode as it was.
void RegistroProprioMovimento::limpa() {
    libera();
    descartaPendentes();
}

void RegistroProprioMovimento::bloqueia() {
    if (*modo_ != 0 || cabecalho().isEmpty()) {
        return;
    }
    try {
        trava_movimento(trava_, tabela_, chave_, cabecalho(), detalhes_);
    } catch (...) {
        // Goes through the virtual routine so that a member's override can drop its own changes as
        // well, and covers errors other than the database's, which trava_movimento does not catch.
        descartaPendentes();
        throw;
    }
}

void RegistroProprioMovimento::libera() {
    trava_.libera();
}

bool RegistroProprioMovimento::bloqueado() const {
    return trava_.travado();
}

// The lock is released before aplica. On refusal the mode is untouched, so a new record is still
// new at the next attempt.
bool RegistroProprioMovimento::grava() {
    libera();
    if (!aplica()) {
        return false;
    }
    *modo_ = 0;
    return true;
}

int RegistroProprioMovimento::numero() const {
    db::ClientDataSet& c = *cabecalho_;
    const bool linha = c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    return linha ? c.fieldByName(chave_.back()).asInteger() : 0;
}

// A member whose key has more columns before the number must override this, as numero_vizinho
// binds 0 for each value not supplied.
std::vector<db::Value> RegistroProprioMovimento::chaveLider() {
    return {db::Value(empresa_atual)};
}

// The number found is appended to the leading values, giving abre the full key in column order. At
// either end nothing is opened and the record shown stays.
bool RegistroProprioMovimento::vizinho(bool acima) {
    std::vector<db::Value> chave = chaveLider();
    const int n = numero_vizinho(banco_, tabela_, chave_, chave, acima, numero());
    if (n == 0) {
        return false;
    }
    chave.emplace_back(n);
    return abre(chave);
}

}  // namespace zx::forms
