#include "admin/suporte/hash_documentos.h"

#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zx::admin::suporte {
namespace hash_documentos {

std::string junta(const std::vector<std::string>& nomes, const std::string& prefixo,
                  const char* separador) {
    std::string s;
    for (const std::string& n : nomes) {
        s += (s.empty() ? "" : separador) + prefixo + n;
    }
    return s;
}

// The header's date condition, with the header as `apelido`.
std::string periodo(const FamiliaHash& f, const std::string& apelido, bool com_final) {
    const std::string coluna = apelido + f.data;
    return coluna + " >= :INICIAL" + (com_final ? " AND " + coluna + " <= :FINAL" : "");
}

// The index of the table's primary key, empty when it has none.
std::string indice_chave_primaria(db::Connection& banco, const std::string& tabela) {
    db::Statement st(banco, R"sql(SELECT TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS
 WHERE RDB$RELATION_NAME = :TABELA AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')sql");
    st.param("TABELA") = QString::fromStdString(tabela);
    st.execute();
    std::string indice = st.next() ? st.field(0).asBytes() : std::string();
    st.close();
    // Only a plain name goes into the plan.
    const bool simples = !indice.empty() && std::all_of(indice.begin(), indice.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    });
    return simples ? indice : std::string();
}

// Key values equal as the server compares them: texts without their trailing blanks.
bool mesmo_valor(const db::Value& a, const db::Value& b) {
    using T = db::Value::Type;
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    if (a.type() == T::String && b.type() == T::String) {
        std::string_view x = a.textView();
        std::string_view y = b.textView();
        while (!x.empty() && x.back() == ' ') {
            x.remove_suffix(1);
        }
        while (!y.empty() && y.back() == ' ') {
            y.remove_suffix(1);
        }
        return x == y;
    }
    if (a.type() == T::Integer && b.type() == T::Integer) {
        return a.asInt64() == b.asInt64();
    }
    return a.asBytes() == b.asBytes();
}

// One table of the walk: its cursor in key order over the range (rows taken out of it a packet
// at a time), the layout of its rows' text and where its keys are.
class Tabela {
public:
    Tabela(db::Connection& banco, db::Transaction& leitura, std::string tabela,
           const std::string& sql, const std::vector<std::string>& chaves_cabecalho,
           const std::vector<std::string>& chaves, const QDate& inicial,
           const std::optional<QDate>& final_)
        : nome_(std::move(tabela)), nomes_chave_(chaves), leitura_(banco, sql, &leitura) {
        leitura_.param("INICIAL") = inicial;
        if (final_) {
            leitura_.param("FINAL") = *final_;
        }
        leitura_.execute();
        colunas_ = colunas_texto_registro(leitura_);
        for (const std::string& c : chaves_cabecalho) {
            cabecalho_.push_back(indice(c));
        }
        for (const std::string& c : chaves) {
            chave_.push_back(indice(c));
        }
        // A table without the row hash has nothing to keep.
        protegida_ = colunas_.hash >= 0 && colunas_.quantidade >= 0;
        abastece();
    }

    const std::string& nome() const { return nome_; }
    const std::vector<std::string>& nomes_chave() const { return nomes_chave_; }
    const ColunasTextoRegistro& colunas() const { return colunas_; }
    const std::vector<int>& chave() const { return chave_; }
    bool protegida() const { return protegida_; }

    bool tem() const { return posicao_ < pacote_.size(); }

    // The current row's values of the header's key.
    std::vector<db::Value> chave_cabecalho() const {
        std::vector<db::Value> v;
        for (int i : cabecalho_) {
            v.push_back(pacote_[posicao_][static_cast<std::size_t>(i)]);
        }
        return v;
    }

    // The current row belongs to the document of that header key.
    bool do_documento(const std::vector<db::Value>& chave) const {
        for (std::size_t i = 0; i < cabecalho_.size(); ++i) {
            if (!mesmo_valor(pacote_[posicao_][static_cast<std::size_t>(cabecalho_[i])],
                             chave[i])) {
                return false;
            }
        }
        return true;
    }

    std::vector<db::Value> toma() {
        std::vector<db::Value> linha = std::move(pacote_[posicao_++]);
        if (!tem()) {
            abastece();
        }
        return linha;
    }

private:
    void abastece() {
        pacote_.clear();
        posicao_ = 0;
        if (!fim_) {
            fim_ = !leitura_.fetch(512, pacote_);
        }
    }

    int indice(const std::string& coluna) const {
        const int i = leitura_.fieldIndex(coluna);
        if (i < 0) {
            throw db::Error("Field not found: " + coluna);
        }
        return i;
    }

    std::string nome_;
    std::vector<std::string> nomes_chave_;
    db::Statement leitura_;
    ColunasTextoRegistro colunas_;
    std::vector<int> cabecalho_;  // the header's key columns in this table
    std::vector<int> chave_;      // this table's own key
    bool protegida_ = false;
    std::vector<std::vector<db::Value>> pacote_;
    std::size_t posicao_ = 0;
    bool fim_ = false;
};

struct Linha {
    const Tabela* tabela;
    std::vector<db::Value> valores;
};

struct Escrita {
    const Tabela* tabela;
    std::vector<db::Value> chave;
    QByteArray hash;
    int quantidade;
};

// A packet of rows hashed away from the reading: the rows whose stored hash or count differ.
std::vector<Escrita> confere(const std::vector<Linha>& linhas) {
    std::vector<Escrita> escritas;
    std::string texto;
    for (const Linha& l : linhas) {
        const Tabela& t = *l.tabela;
        if (!t.protegida()) {
            continue;
        }
        texto_registro(l.valores, t.colunas(), texto);
        QByteArray hash = gera_hash_registro(
            QByteArray::fromRawData(texto.data(), static_cast<qsizetype>(texto.size())));
        const db::Value& gravado = l.valores[static_cast<std::size_t>(t.colunas().hash)];
        const db::Value& contagem = l.valores[static_cast<std::size_t>(t.colunas().quantidade)];
        const int quantidade = static_cast<int>(t.colunas().colunas.size());
        const bool igual =
            gravado.type() == db::Value::Type::String &&
            gravado.textView() ==
                std::string_view(hash.constData(), static_cast<std::size_t>(hash.size())) &&
            !contagem.isNull() && contagem.asInteger() == quantidade;
        if (!igual) {
            Escrita e{&t, {}, std::move(hash), quantidade};
            for (int i : t.chave()) {
                e.chave.push_back(l.valores[static_cast<std::size_t>(i)]);
            }
            escritas.push_back(std::move(e));
        }
    }
    return escritas;
}

// Rows per packet handed to a worker, and packets at work at once: the reading (one thread, the
// database's) stays the slowest part, the text and digest of the rows keep pace beside it.
constexpr std::size_t kLinhasPorPacote = 1024;
std::size_t pacotes_simultaneos() {
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(n > 1 ? n - 1 : 1, 1, 4);
}

// Rows written between two commits: few enough to keep the transaction light, many enough that
// the commits cost nothing next to the reads.
constexpr long long kLinhasPorCommit = 2000;

}  // namespace hash_documentos

const FamiliaHash& familia_hash(FamiliaDocumento f) {
    static const std::array<FamiliaHash, 6> todas = {{
        {"MOV_REGISTRO_PRE_VENDA",
         {"EMPRESA", "NUMERO"},
         "EMISSAO",
         false,
         {{"MOV_IT_REGISTRO_PRE_VENDA", "SEQ"}}},
        {"MOV_PEDIDO_VENDA",
         {"EMPRESA", "NUMERO"},
         "EMISSAO",
         true,
         {{"MOV_IT_PEDIDO_VENDA", "SEQ"}}},
        {"MOV_ORDEM_SERVICO",
         {"EMPRESA", "NUMERO"},
         "EMISSAO",
         true,
         {{"MOV_IT_ORDEM_SERVICO", "SEQ"}}},
        {"MOV_NOTA_FISCAL_VENDA",
         {"EMPRESA", "SERIE", "NUMERO"},
         "EMISSAO",
         true,
         {{"MOV_IT_NOTA_VENDA_PRODUTO", "SEQ"},
          {"MOV_IT_NOTA_VENDA_SERVICO", "SEQ"},
          {"MOV_IT_NOTA_VENDA_REFERENCIADA", "SEQ"}}},
        {"MOV_CUPOM_FISCAL",
         {"EMPRESA", "CAIXA", "ANO", "NUMERO"},
         "EMISSAO",
         false,
         {{"MOV_IT_CUPOM_FISCAL", "SEQ"},
          {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "CONDICAO_PAGAMENTO"}}},
        {"MOV_CUPOM_FISCAL_REDUCAO_Z",
         {"EMPRESA", "NUMERO"},
         "DATA_EMISSAO",
         false,
         {{"MOV_IT_CUPOM_FISCAL_REDUCAO_Z", "SEQ"}}},
    }};
    return todas.at(static_cast<std::size_t>(f));
}

ResultadoHashDocumentos corrige_hash_documentos(db::Connection& banco, const FamiliaHash& f,
                                                const QDate& inicial,
                                                const std::optional<QDate>& final_,
                                                const std::function<void(int)>& total,
                                                const std::function<void()>& passo) {
    namespace h = hash_documentos;
    // One snapshot for every cursor, so that items and headers agree; the writes go apart and
    // are committed as the walk goes.
    db::Transaction leitura(
        banco, db::TransactionOptions{.isolation = db::Isolation::Snapshot, .readOnly = true});
    db::Transaction escrita(banco);
    leitura.start();
    const bool com_final = final_.has_value();

    if (total) {
        db::Statement conta(
            banco, "SELECT COUNT(*) FROM " + f.cabecalho + " WHERE " + h::periodo(f, "", com_final),
            &leitura);
        conta.param("INICIAL") = inicial;
        if (com_final) {
            conta.param("FINAL") = *final_;
        }
        conta.execute();
        total(conta.next() ? conta.field(0).asInteger() : 0);
        conta.close();
    }

    ResultadoHashDocumentos r;
    long long pendentes = 0;
    std::deque<std::future<std::vector<h::Escrita>>> em_curso;
    try {
        escrita.start();
        h::Tabela cabecalho(banco, leitura, f.cabecalho,
                            "SELECT * FROM " + f.cabecalho + " WHERE " +
                                h::periodo(f, "", com_final) + " ORDER BY " +
                                h::junta(f.chaves, "", ", "),
                            f.chaves, f.chaves, inicial, final_);
        std::vector<std::unique_ptr<h::Tabela>> itens;
        const std::string indice_cabecalho = h::indice_chave_primaria(banco, f.cabecalho);
        for (const FamiliaHash::Itens& t : f.itens) {
            std::vector<std::string> chave = f.chaves;
            chave.emplace_back(t.ordem);
            std::string liga;
            for (const std::string& c : f.chaves) {
                liga += (liga.empty() ? "" : " AND ") + ("I." + c) + " = C." + c;
            }
            const std::string selecao = "SELECT I.* FROM " + f.cabecalho + " C JOIN " + t.tabela +
                                        " I ON " + liga + " WHERE " +
                                        h::periodo(f, "C.", com_final);
            const std::string ordem = " ORDER BY " + h::junta(f.chaves, "C.", ", ");
            // The documents walked by the header's key and each one's items found by theirs: the
            // optimizer would rather walk the items' own index and look every header up.
            const std::string indice_itens = h::indice_chave_primaria(banco, t.tabela);
            std::unique_ptr<h::Tabela> tabela;
            if (!indice_cabecalho.empty() && !indice_itens.empty()) {
                try {
                    tabela = std::make_unique<h::Tabela>(banco, leitura, t.tabela,
                                                         selecao + " PLAN JOIN (C ORDER " +
                                                             indice_cabecalho + ", I INDEX (" +
                                                             indice_itens + "))" + ordem,
                                                         f.chaves, chave, inicial, final_);
                } catch (const db::Error&) {
                    // An index the plan cannot use: the server's own plan then.
                }
            }
            if (!tabela) {
                tabela = std::make_unique<h::Tabela>(banco, leitura, t.tabela, selecao + ordem,
                                                     f.chaves, chave, inicial, final_);
            }
            itens.push_back(std::move(tabela));
        }

        // The writes of a packet done, on this thread (the connection's).
        std::map<const h::Tabela*, std::unique_ptr<db::Statement>> atualizacoes;
        const auto grava = [&](std::vector<h::Escrita> escritas) {
            for (h::Escrita& e : escritas) {
                std::unique_ptr<db::Statement>& st = atualizacoes[e.tabela];
                if (!st) {
                    st = std::make_unique<db::Statement>(banco, &escrita);
                    st->prepare("UPDATE " + e.tabela->nome() +
                                " SET HASH_MD5 = ?, HASH_MD5_QUANTIDADE = ? WHERE " +
                                h::junta(e.tabela->nomes_chave(), "", " = ? AND ") + " = ?");
                }
                st->param(0) = db::Value::bytes(e.hash.toStdString());
                st->param(1) = e.quantidade;
                for (std::size_t i = 0; i < e.chave.size(); ++i) {
                    st->param(static_cast<int>(2 + i)) = e.chave[i];
                }
                st->execute();
                ++r.gravadas;
                ++pendentes;
            }
            if (pendentes >= h::kLinhasPorCommit) {
                escrita.commitRetaining();
                pendentes = 0;
            }
        };
        const std::size_t simultaneos = h::pacotes_simultaneos();
        std::vector<h::Linha> pacote;
        pacote.reserve(h::kLinhasPorPacote * 2);
        const auto despacha = [&] {
            if (!pacote.empty()) {
                em_curso.push_back(std::async(std::launch::async, h::confere, std::move(pacote)));
                pacote = {};
                pacote.reserve(h::kLinhasPorPacote * 2);
            }
            while (em_curso.size() > simultaneos) {
                grava(em_curso.front().get());
                em_curso.pop_front();
            }
        };
        const auto toma = [&](h::Tabela& t) {
            ++r.linhas;
            pacote.push_back({&t, t.toma()});
        };

        gera_hash_registro({});  // the key read once, before the workers share it
        while (cabecalho.tem()) {
            const std::vector<db::Value> documento = cabecalho.chave_cabecalho();
            toma(cabecalho);
            for (auto& t : itens) {
                while (t->tem() && t->do_documento(documento)) {
                    toma(*t);
                }
            }
            ++r.documentos;
            if (pacote.size() >= h::kLinhasPorPacote) {
                despacha();
            }
            if (passo) {
                passo();
            }
        }
        // Items the header walk did not meet (an order the server gave otherwise) are still in
        // the range: they are kept too.
        for (auto& t : itens) {
            while (t->tem()) {
                toma(*t);
            }
        }
        despacha();
        while (!em_curso.empty()) {
            grava(em_curso.front().get());
            em_curso.pop_front();
        }
        atualizacoes.clear();
        escrita.commit();
    } catch (...) {
        // The workers' packets are waited for (they read rows of this walk); what was written
        // before the error stays, as each row stands by itself.
        for (auto& pendente : em_curso) {
            if (pendente.valid()) {
                pendente.wait();
            }
        }
        if (escrita.active()) {
            try {
                escrita.commit();
            } catch (const db::Error&) {
                // The error that stopped the walk is the one to report.
            }
        }
        throw;
    }
    return r;
}

}  // namespace zx::admin::suporte
