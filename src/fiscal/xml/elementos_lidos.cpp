#include "fiscal/xml/elementos_lidos.h"

#include <algorithm>
#include <array>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

namespace {

char MinusculaAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// a < b, the second without case: `a` is already in lower case.
int ComparaSemCaixa(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = a[i], y = MinusculaAscii(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool EhSeparador(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}';
}

}  // namespace

ElementosLidos::ElementosLidos(std::string_view descricao) {
    nos_.emplace_back();
    std::vector<int> pilha{0};
    for (size_t i = 0; i < descricao.size();) {
        const char c = descricao[i];
        if (c == '}') {
            if (pilha.size() < 2)
                throw EZxDFeException("Descrição de elementos lidos com '}' a mais");
            pilha.pop_back();
            ++i;
            continue;
        }
        if (EhSeparador(c)) {
            ++i;
            continue;
        }
        size_t f = i;
        while (f < descricao.size() && !EhSeparador(descricao[f]))
            ++f;
        std::string nome(descricao.substr(i, f - i));
        i = f;
        if (nome == "*") {
            nos_[static_cast<size_t>(pilha.back())].tudo = true;
            continue;
        }
        for (char& x : nome)
            x = MinusculaAscii(x);
        int no = -1;
        if (i < descricao.size() && descricao[i] == '{') {
            no = static_cast<int>(nos_.size());
            nos_.emplace_back();
            ++i;
        }
        std::vector<Filho>& filhos = nos_[static_cast<size_t>(pilha.back())].filhos;
        auto it = std::find_if(filhos.begin(), filhos.end(),
                               [&](const Filho& x) { return x.chave == nome; });
        if (it == filhos.end())
            filhos.push_back({std::move(nome), no});
        else if (no >= 0)
            it->no = no;  // a group also asked as a field is walked as the group
        if (no >= 0)
            pilha.push_back(no);
    }
    if (pilha.size() != 1)
        throw EZxDFeException("Descrição de elementos lidos com '{' sem '}'");
    for (No& n : nos_)
        std::sort(n.filhos.begin(), n.filhos.end(),
                  [](const Filho& a, const Filho& b) { return a.chave < b.chave; });
}

const ElementosLidos::Filho* ElementosLidos::Procura(int no, std::string_view nome) const {
    const std::vector<Filho>& f = nos_[static_cast<size_t>(no)].filhos;
    size_t de = 0, ate = f.size();
    while (de < ate) {
        const size_t m = (de + ate) / 2;
        const int c = ComparaSemCaixa(f[m].chave, nome);
        if (c == 0)
            return &f[m];
        if (c < 0)
            de = m + 1;
        else
            ate = m;
    }
    return nullptr;
}

std::vector<std::string> ElementosLidos::NaoLidos(const TLeitor& leitor) const {
    // One frame per open element: the group its fields are asked of (its own when the reader
    // narrows to it, its parent's when it passes over it), and whether anything inside was
    // taken. Names of elements not taken wait in `pendentes` until their parent closes: an
    // unknown parent holding nothing taken is named alone.
    struct Quadro {
        int no;
        bool conhecido;
        bool lidoDentro;
        size_t pendentes;
        std::string_view nome;
    };
    std::vector<Quadro> pilha;
    pilha.reserve(32);
    pilha.push_back({0, true, false, 0, {}});
    std::vector<std::string_view> pendentes, nomes;
    size_t ignorando = 0;  // depth inside a field or a group taken whole
    auto guarda = [&](std::string_view nome) {
        if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end())
            nomes.push_back(nome);
    };
    auto fecha = [&] {
        const Quadro q = pilha.back();
        pilha.pop_back();
        if (q.conhecido || q.lidoDentro) {
            for (size_t k = q.pendentes; k < pendentes.size(); ++k)
                guarda(pendentes[k]);
            pendentes.resize(q.pendentes);
            pilha.back().lidoDentro = true;
        } else {
            pendentes.resize(q.pendentes);
            pendentes.push_back(q.nome);
        }
    };
    // A name is mostly met under one or two groups (vBC under ICMS, PIS, COFINS...): the last two
    // answers for each name spare the search.
    struct Resposta {
        int no = -1;
        const Filho* filho = nullptr;
    };
    std::vector<std::array<Resposta, 2>> respostas(leitor.NumeroDeNomes());
    auto procura = [&](int no, std::string_view nome, uint32_t id) {
        if (id >= respostas.size())
            return Procura(no, nome);
        std::array<Resposta, 2>& r = respostas[id];
        if (r[0].no == no)
            return r[0].filho;
        if (r[1].no == no)
            return r[1].filho;
        r[1] = r[0];
        r[0] = {no, Procura(no, nome)};
        return r[0].filho;
    };
    leitor.CadaEtiqueta([&](std::string_view nome, bool fechamento, bool vazia, uint32_t id) {
        if (ignorando > 0) {
            if (fechamento)
                --ignorando;
            else if (!vazia)
                ++ignorando;
            return;
        }
        if (fechamento) {
            if (pilha.size() > 1)
                fecha();
            return;
        }
        const int no = pilha.back().no;
        const Filho* f = procura(no, nome, id);
        if (f && (f->no < 0 || nos_[static_cast<size_t>(f->no)].tudo)) {
            // Taken as it stands: nothing inside it is looked at.
            pilha.back().lidoDentro = true;
            if (!vazia)
                ignorando = 1;
            return;
        }
        pilha.push_back({f ? f->no : no, f != nullptr, false, pendentes.size(), nome});
        if (vazia)
            fecha();
    });
    while (pilha.size() > 1)
        fecha();
    for (std::string_view p : pendentes)
        guarda(p);
    std::vector<std::string> r;
    r.reserve(nomes.size());
    for (std::string_view n : nomes) {
        const std::string_view d = DescricaoDoGrupoNaoGuardado(n);
        r.push_back("<" + std::string(n) + ">" + (d.empty() ? "" : " (" + std::string(d) + ")"));
    }
    return r;
}

}  // namespace zx::fiscal
