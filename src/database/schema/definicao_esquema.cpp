#include "database/schema/definicao_esquema.h"

#include "database/schema/base_schema.h"
#include "database/schema/esquema_dados.h"

#include <QString>

#include <map>
#include <stdexcept>

namespace zx::schema {
namespace {

std::vector<std::string_view> divide(std::string_view linha, char sep) {
    std::vector<std::string_view> partes;
    size_t inicio = 0;
    while (true) {
        const size_t fim = linha.find(sep, inicio);
        partes.push_back(linha.substr(inicio, fim == std::string_view::npos ? fim : fim - inicio));
        if (fim == std::string_view::npos) {
            return partes;
        }
        inicio = fim + 1;
    }
}

bool identificadorValido(std::string_view s) {
    if (s.empty() || s.size() > 31 || !(s[0] >= 'A' && s[0] <= 'Z')) {
        return false;
    }
    for (char c : s) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// Constraint names are limited to 31 characters like every identifier.
std::string nomeRestricao(std::string_view prefixo, const std::string& tabela) {
    std::string nome = std::string(prefixo) + tabela;
    if (nome.size() > 31) {
        nome.resize(31);
    }
    return nome;
}

std::string lista(const std::vector<std::string>& colunas) {
    std::string s;
    for (const auto& c : colunas) {
        if (!s.empty()) {
            s += ", ";
        }
        s += c;
    }
    return s;
}

// Keys that foreign keys of later updates point at besides the primary key.
const std::map<std::string, std::vector<std::vector<std::string>>>& chavesUnicas() {
    static const std::map<std::string, std::vector<std::vector<std::string>>> chaves = {
        // the users' code is unique across companies: persons and screens refer to it alone
        {"CAD_USUARIO_SISTEMA", {{"CADASTRO"}}},
    };
    return chaves;
}

// Indexes the server logic relies on besides the keys.
const std::map<std::string, std::vector<Indice>>& indicesBase() {
    static const std::map<std::string, std::vector<Indice>> indices = {
        // every statement entry recomputes the account's balances from its date on, walking
        // the entries by date and number, and looks back for the last number and the balance
        // before its date (without the descending ones each posting sorts the whole account)
        {"CAD_IT_CONTA",
         {{"IDX_CAD_IT_CONTA_DATA", {"EMPRESA", "CONTA", "DATA", "SEQ"}},
          {"IDX_CAD_IT_CONTA_DATA_DESC", {"EMPRESA", "CONTA", "DATA", "SEQ"}, true},
          {"IDX_CAD_IT_CONTA_SEQ_DESC", {"EMPRESA", "CONTA", "SEQ"}, true}}},
        // the lookups read 30 rows at a time from the search value in either direction, in
        // the order of these indexes (per-company catalogues lead with the company)
        {"CAD_RAMO_ATIVIDADE",
         {{"IDX_CAD_RAMO_ATIVIDADE_DESC", {"DESCRICAO", "CADASTRO"}},
          {"IDX_CAD_RAMO_ATIVIDADE_DESC_D", {"DESCRICAO", "CADASTRO"}, true},
          {"IDX_CAD_RAMO_ATIVIDADE_CAD_D", {"CADASTRO"}, true}}},
        // the issued-receipt view steps to the previous receipt and the last one of a till's
        // year (MAX over the key walks a descending index); its lookup opens on the latest
        // receipts and pages by the coupon number both ways
        {"MOV_CUPOM_FISCAL",
         {{"IDX_MOV_CUPOM_FISCAL_NUMERO_D", {"EMPRESA", "CAIXA", "ANO", "NUMERO"}, true},
          {"IDX_MOV_CUPOM_FISCAL_EMISSAO_D", {"EMPRESA", "EMISSAO", "CAIXA", "NUMERO"}, true},
          {"IDX_MOV_CUPOM_FISCAL_COO", {"EMPRESA", "NUMERO_CUPOM_FISCAL", "EMISSAO"}},
          {"IDX_MOV_CUPOM_FISCAL_COO_D", {"EMPRESA", "NUMERO_CUPOM_FISCAL", "EMISSAO"}, true},
          // and looks, for each sale it shows, for the card voucher that names it
          {"IDX_MOV_CUPOM_FISCAL_DOCUMENTO", {"EMPRESA", "CAIXA", "DOCUMENTO", "NUMERO_DOCUMENTO", "SERIE_DOCUMENTO"}},
          // a customer's receipts by date both ways (see the invoices below)
          {"IDX_CUPOM_CLIENTE_EMISSAO", {"EMPRESA", "CLIENTE", "EMISSAO"}},
          {"IDX_CUPOM_CLIENTE_EMISSAO_D", {"EMPRESA", "CLIENTE", "EMISSAO"}, true}}},
        // the customers without movement look, for every customer, for the first and last
        // purchase and for one after a date, in each kind of sale document; without the
        // descending one the last purchase walks the company's documents from the newest down
        {"MOV_NOTA_FISCAL_VENDA",
         {{"IDX_NF_VENDA_CLIENTE_EMISSAO", {"EMPRESA", "CLIENTE", "EMISSAO"}},
          {"IDX_NF_VENDA_CLIENTE_EMISSAO_D", {"EMPRESA", "CLIENTE", "EMISSAO"}, true}}},
        {"MOV_PEDIDO_VENDA",
         {{"IDX_PED_VENDA_CLIENTE_EMISSAO", {"EMPRESA", "CLIENTE", "EMISSAO"}},
          {"IDX_PED_VENDA_CLIENTE_EMISSAO_D", {"EMPRESA", "CLIENTE", "EMISSAO"}, true}}},
        {"CAD_CENTRO_CUSTO",
         {{"IDX_CAD_CENTRO_CUSTO_DESC", {"EMPRESA", "DESCRICAO", "CADASTRO"}},
          {"IDX_CAD_CENTRO_CUSTO_DESC_D", {"EMPRESA", "DESCRICAO", "CADASTRO"}, true},
          {"IDX_CAD_CENTRO_CUSTO_CAD_D", {"EMPRESA", "CADASTRO"}, true}}},
        // the daily sales reports read a period's titles by issue date; without this they come
        // through the company's foreign key, every title the company ever had
        {"MOV_CONTAS_RECEBER", {{"IDX_MOV_CONTAS_RECEBER_EMISSAO", {"EMPRESA", "EMISSAO"}}}},
        // the replenishment report looks, for each product below its base, for the latest
        // pending and sent order holding it: the items' keys lead with the order, so without
        // this every product reads every order item of the company
        {"MOV_IT_PEDIDO_COMPRA", {{"IDX_IT_PEDIDO_COMPRA_PRODUTO", {"EMPRESA", "PRODUTO"}}}},
        // the payables report reads, for each issued cheque, the payments it made: the
        // payments' keys lead with the title, so without this every cheque reads them all; and
        // its preview walks the paid listing a payment day at a time
        {"MOV_IT_CONTAS_PAGAR",
         {{"IDX_MOV_IT_CONTAS_PAGAR_CHEQUE", {"EMPRESA", "CHEQUE_EMITIDO"}},
          {"IDX_MOV_IT_CONTAS_PAGAR_DATA", {"EMPRESA", "DATA_PAGAMENTO"}}}},
    };
    return indices;
}

}  // namespace

std::vector<Tabela> leDefinicao(std::string_view texto) {
    std::vector<Tabela> tabelas;
    std::map<std::string, size_t> indice;
    int numeroLinha = 0;
    for (std::string_view linha : divide(texto, '\n')) {
        ++numeroLinha;
        if (!linha.empty() && linha.back() == '\r') {
            linha.remove_suffix(1);
        }
        if (linha.empty() || linha.front() == '#') {
            continue;
        }
        const auto campos = divide(linha, '\t');
        const auto erro = [&](const char* motivo) {
            return std::runtime_error("Base schema line " + std::to_string(numeroLinha) + ": " +
                                      motivo);
        };
        if (campos.size() != 7) {
            throw erro("expected 7 tab-separated fields");
        }
        if (!identificadorValido(campos[0]) || !identificadorValido(campos[1])) {
            throw erro("invalid table or column name");
        }
        if (campos[2].empty()) {
            throw erro("column without type");
        }
        if (!campos[3].empty() && campos[3] != "NOT NULL") {
            throw erro("nullability must be empty or NOT NULL");
        }
        Coluna c;
        c.nome = std::string(campos[1]);
        c.tipo = std::string(campos[2]);
        c.notNull = !campos[3].empty();
        c.padrao = std::string(campos[4]);
        if (!campos[5].empty()) {
            c.posicaoChave = std::stoi(std::string(campos[5]));
            if (c.posicaoChave < 1 || !c.notNull) {
                throw erro("key columns must be NOT NULL with a position from 1");
            }
        }
        c.origem = std::string(campos[6]);

        const std::string nomeTabela(campos[0]);
        auto it = indice.find(nomeTabela);
        if (it == indice.end()) {
            it = indice.emplace(nomeTabela, tabelas.size()).first;
            tabelas.push_back(Tabela{nomeTabela, {}, {}, {}, {}});
        }
        Tabela& t = tabelas[it->second];
        for (const auto& existente : t.colunas) {
            if (existente.nome == c.nome) {
                throw erro("column listed twice");
            }
        }
        t.colunas.push_back(std::move(c));
    }
    for (auto& t : tabelas) {
        std::map<int, std::string> chave;
        for (const auto& c : t.colunas) {
            if (c.posicaoChave > 0 && !chave.emplace(c.posicaoChave, c.nome).second) {
                throw std::runtime_error("Base schema: key position repeated in " + t.nome);
            }
        }
        for (const auto& [pos, nome] : chave) {
            if (pos != static_cast<int>(t.chavePrimaria.size()) + 1) {
                throw std::runtime_error("Base schema: key positions of " + t.nome +
                                         " leave a gap");
            }
            t.chavePrimaria.push_back(nome);
        }
        if (auto u = chavesUnicas().find(t.nome); u != chavesUnicas().end()) {
            t.chavesUnicas = u->second;
        }
        if (auto i = indicesBase().find(t.nome); i != indicesBase().end()) {
            t.indices = i->second;
        }
    }
    return tabelas;
}

const std::vector<Tabela>& definicaoBanco(Banco banco) {
    static const std::vector<Tabela> dados = leDefinicao(dados::textoEsquemaDados());
    static const std::vector<Tabela> historico = leDefinicao(dados::textoEsquemaHistoricoSistema());
    static const std::vector<Tabela> frenteCaixa = leDefinicao(dados::textoEsquemaFrenteCaixa());
    switch (banco) {
        case Banco::Dados:
            return dados;
        case Banco::HistoricoSistema:
            return historico;
        case Banco::FrenteCaixa:
            return frenteCaixa;
    }
    throw std::logic_error("unknown database kind");
}

std::string ddlCriaTabela(const Tabela& tabela) {
    std::string sql = "CREATE TABLE " + tabela.nome + " (";
    bool primeira = true;
    for (const auto& c : tabela.colunas) {
        sql += primeira ? "\n  " : ",\n  ";
        primeira = false;
        sql += c.nome + " " + c.tipo;
        if (!c.padrao.empty()) {
            sql += " DEFAULT " + c.padrao;
        }
        if (c.notNull) {
            sql += " NOT NULL";
        }
    }
    if (!tabela.chavePrimaria.empty()) {
        sql += ",\n  CONSTRAINT " + nomeRestricao("PK_", tabela.nome) + " PRIMARY KEY (" +
               lista(tabela.chavePrimaria) + ")";
    }
    int n = 0;
    for (const auto& u : tabela.chavesUnicas) {
        sql += ",\n  CONSTRAINT " + nomeRestricao("UK" + std::to_string(++n) + "_", tabela.nome) +
               " UNIQUE (" + lista(u) + ")";
    }
    sql += "\n)";
    return sql;
}

std::vector<std::string> ddlCriaIndices(const Tabela& tabela) {
    std::vector<std::string> sql;
    for (const auto& i : tabela.indices) {
        sql.push_back(std::string(i.descendente ? "CREATE DESCENDING INDEX " : "CREATE INDEX ") +
                      i.nome + " ON " + tabela.nome + " (" + lista(i.colunas) + ")");
    }
    return sql;
}

}  // namespace zx::schema
