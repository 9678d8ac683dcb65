#pragma once
// Who makes this program: the identification that the software-house row of every database
// carries (the PAF-ECF reports read it). The support telephone and e-mail are the globals
// `fone_suporte_tecnico` and `email_suporte_tecnico`.

namespace zx {

struct IdentificacaoSoftwareHouse {
    const char* nome;
    const char* cnpj;
    const char* inscricao_estadual;
    const char* inscricao_municipal;
    const char* endereco;
    const char* bairro;
    const char* cidade;
    const char* estado;
    const char* contato;
    const char* software;
    const char* executavel;
    const char* laudo_paf_ecf;
    const char* home_page;
};

inline constexpr IdentificacaoSoftwareHouse kSoftwareHouse{
    "Zentorix Deriravu & Comércio Ltda",
    "00.000.000/0001-00",
    "ISENTO",
    "ISENTO",
    "Rua Principal, 1",
    "Centro",
    "Maringá",
    "PR",
    "Suporte Técnico",
    "Zentorix",
    "zentorix",
    "",
    "www.zentorix.com.br",
};

}  // namespace zx
